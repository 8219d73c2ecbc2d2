# Sourced by the checks that run scripts/release, after
# tests/missing_program.sh. need_release_packages TOP KIND...: ends the
# check as missing_program does unless dpkg has installed every package
# that TOP/scripts/release --list-packages KIND names.
need_release_packages() {
  local kind package
  for kind in "${@:2}"; do
    for package in $(bash "$1/scripts/release" --list-packages "$kind"); do
      dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed ||
        missing_program "$package is not installed: the release script was not run (scripts/release --install)"
    done
  done
}
