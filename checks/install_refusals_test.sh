#!/usr/bin/env bash
# What the checks of an install refuse when the committed list of its
# files is not what it installs: install_test.sh (cmake --install of this
# build, and its component debian) and readme_install_test.sh (README's
# install from source), each a copy run beside a copy of packaging/files/
# in which one sed expression changes one list. One table, each line the
# check, the list, the change and what the check must say, between tabs.
# Usage: install_refusals_test.sh SOURCE_DIR CMAKE BUILD_DIR GOLDEN_PAGE VERSION
set -euo pipefail
top=$(cd "$1" && pwd) cmake=$2 build=$(realpath "$3") golden=$(realpath "$4") version=$5
source "$top/tests/missing_program.sh"
source "$top/checks/judged.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
# The checks find the lists, and what they source, beside themselves.
tree=$scratch/tree
mkdir -p "$tree/checks" "$tree/tests" "$tree/packaging"
cp "$top/checks/install_test.sh" "$top/checks/readme_install_test.sh" "$tree/checks/"
cp "$top/tests/missing_program.sh" "$top/tests/doc_block.sh" "$tree/tests/"
cp -R "$top/packaging/files" "$tree/packaging/"
while IFS=$'\t' read -r check list change expected; do
  sed "$change" "$top/packaging/files/$list" >"$tree/packaging/files/$list"
  if changed "$check, $list, $change" "$top/packaging/files/$list" "$tree/packaging/files/$list"; then
    case $check in
      install) arguments=("$cmake" "$build" "$golden" "$version") ;;
      readme_install) arguments=("$top/README.md" "$top" "$golden") ;;
    esac
    judged "$check, $list, $change" "$expected" bash "$tree/checks/${check}_test.sh" "${arguments[@]}"
  fi
  cp "$top/packaging/files/$list" "$tree/packaging/files/$list"
done <<'CASES'
install	install	$a share/doc/sbpage/CHANGELOG.md	the install holds other files than packaging/files/install names (< named, > installed)
install	install	/README\.md$/d	the install holds other files than packaging/files/install names (< named, > installed)
install	install	s/\.gz$//	the install holds other files than packaging/files/install names (< named, > installed)
install	deb	$a usr/share/doc/sbpage/NEWS.gz	the component debian holds other files than packaging/files/deb names beyond the install (< named, > installed)
install	deb	/copyright$/d	the component debian holds other files than packaging/files/deb names beyond the install (< named, > installed)
readme_install	install	$a share/doc/sbpage/CHANGELOG.md	the README's install holds other files than packaging/files/install names (< named, > installed)
readme_install	install	/README\.md$/d	the README's install holds other files than packaging/files/install names (< named, > installed)
readme_install	install	s/\.gz$//	the README's install holds other files than packaging/files/install names (< named, > installed)
CASES
[ "$failures" -eq 0 ]
