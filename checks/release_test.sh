#!/usr/bin/env bash
# scripts/release, run in a scratch clone of the files it reads, with
# stand-ins for cmake and cpack that write down every call and fail the one
# a case names: it must stop at the first failure in either mode, build only
# what it packages without the suites, and refuse a tagged commit whose tag,
# CMakeLists.txt version and newest CHANGELOG entry disagree.
# Usage: release_test.sh SOURCE_DIR
set -euo pipefail
top=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/missing_program.sh"
command -v git >/dev/null || missing_program "git is not installed: the release script was not run"
real_cmake=$(command -v cmake)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
# The stand-in: cmake -E is the real one (the script hashes with it);
# anything else is written to calls.log and, where it matches $FAIL_ON,
# fails. A package step leaves a package, as the real one would.
cat >"$scratch/bin/cmake" <<STANDIN
#!/usr/bin/env bash
[ "\$1" != -E ] || exec "$real_cmake" "\$@"
echo "\${0##*/} \$*" >>"$scratch/calls.log"
if [ -n "\${FAIL_ON-}" ] && [[ "\${0##*/} \$*" == \$FAIL_ON ]]; then exit 1; fi
if [[ "\${0##*/} \$*" =~ ^(cpack|cmake\ --workflow)\ --preset\ ([^ ]+)\$ && \${BASH_REMATCH[2]} != *-suite ]]; then
  mkdir -p "build-\${BASH_REMATCH[2]}/packages" && touch "build-\${BASH_REMATCH[2]}/packages/\${BASH_REMATCH[2]}.pkg"
fi
if [ "\$*" = "--build --preset native --target dist_source" ]; then
  mkdir -p build-native/packages && touch build-native/packages/source.tar.gz
fi
STANDIN
chmod +x "$scratch/bin/cmake"
ln -s cmake "$scratch/bin/cpack"

# release_in VERSION CHANGELOG_ENTRY TAG [ARGUMENT]: runs the release in a
# new repository whose CMakeLists.txt says VERSION, whose newest CHANGELOG
# entry is CHANGELOG_ENTRY, and whose commit carries TAG (none if empty);
# its status is in $status, what it said in $said.
release_in() {
  local repo=$scratch/repo
  rm -rf "$repo" "$scratch/calls.log"
  mkdir -p "$repo/scripts" "$repo/cmake"
  cp "$top/scripts/release" "$repo/scripts/"
  cp "$top/cmake/targets.txt" "$repo/cmake/"
  sed "s/^  VERSION [0-9.]*\$/  VERSION $1/" "$top/CMakeLists.txt" >"$repo/CMakeLists.txt"
  printf '# Changelog\n\n## [Unreleased]\n\n## [%s] - 2026-12-22\n\n## [0.9.0] - 2026-01-01\n' "$2" >"$repo/CHANGELOG.md"
  git -C "$repo" init -q
  git -C "$repo" add .
  git -C "$repo" -c user.name=test -c user.email=test@example.invalid commit -q -m release
  if [ -n "$3" ]; then git -C "$repo" tag "$3"; fi
  status=0
  said=$(cd "$repo" && PATH="$scratch/bin:$PATH" bash scripts/release ${4+"$4"} 2>&1) || status=$?
  touch "$scratch/calls.log"
}

failures=0
fail() { echo "$*"; failures=$((failures + 1)); }
# expect_stop CASE PATTERN: the run failed at the call PATTERN names, made
# no call after it, and wrote no SHA256SUMS.
expect_stop() {
  [ "$status" -ne 0 ] || fail "$1: the release went on past a failure and exited 0"
  [[ $(tail -n 1 "$scratch/calls.log") == $2 ]] ||
    { fail "$1: the release went on past the failure:"; cat "$scratch/calls.log"; }
  [ ! -e "$scratch/repo/dist/SHA256SUMS" ] || fail "$1: a failed release wrote SHA256SUMS"
}

# Without the suites, a target that fails halfway down the table.
export FAIL_ON='cmake --workflow --preset i386'
release_in 1.0.0 1.0.0 '' --no-tests
expect_stop "--no-tests, failed target" "$FAIL_ON"
# With them, a suite that fails, and a build before it.
FAIL_ON='cmake --workflow --preset armhf-suite'
release_in 1.0.0 1.0.0 ''
expect_stop "a failed suite" "$FAIL_ON"
FAIL_ON='cmake --build --preset native --target dist_source'
release_in 1.0.0 1.0.0 '' --no-tests
expect_stop "a failed source tarball" "$FAIL_ON"
FAIL_ON=''

# A whole run without the suites: every row packaged, no test built or run.
release_in 1.0.0 1.0.0 '' --no-tests
[ "$status" -eq 0 ] || fail "--no-tests: the release failed: $said"
if grep -e '-suite' -e ' test' "$scratch/calls.log"; then fail "--no-tests: the release ran a suite"; fi
grep -- '--preset' "$scratch/calls.log" | grep -v -e '--workflow' -e '-DBUILD_TESTING=OFF' -e '^cpack' -e '^cmake --build' &&
  fail "--no-tests: a tree of this machine was configured with its tests"
while read -r preset _; do
  grep -qx "$preset.pkg  .*\|[0-9a-f]*  $preset.pkg" "$scratch/repo/dist/SHA256SUMS" ||
    fail "--no-tests: $preset's package is not in SHA256SUMS"
done < <(grep -v -e '^#' -e '^[[:space:]]*$' "$top/cmake/targets.txt")

# Tagged commits: the tag, the version and the newest CHANGELOG entry.
release_in 1.0.0 1.0.0 v1.0.0 --no-tests
[ "$status" -eq 0 ] || fail "a tag that agrees was refused: $said"
for case in "1.0.0 1.0.0 v1.0.1" "1.0.1 1.0.0 v1.0.1" "1.0.0 1.1.0 v1.0.0"; do
  # shellcheck disable=SC2086 # the case is three words
  release_in $case --no-tests
  if [ "$status" -eq 0 ] || [ -s "$scratch/calls.log" ]; then
    fail "version, CHANGELOG and tag ($case) disagree, but the release went on"
  fi
  [[ $said == "scripts/release: the commit is tagged v1.0."* ]] || fail "($case) said: $said"
done

[ "$failures" -eq 0 ]
