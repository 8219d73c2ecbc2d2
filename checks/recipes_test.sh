#!/usr/bin/env bash
# The distributions' recipes in packaging/ package the release this tree
# is: each names the version of project() in CMakeLists.txt, so that built
# from the release's source tarball, sbpage-VERSION.tar.gz, it finds it.
# Usage: recipes_test.sh SOURCE_DIR VERSION
set -euo pipefail
top=$1 version=$2
failures=0

# packages RECIPE VERSION_IT_NAMES
packages() {
  [ "$2" = "$version" ] ||
    { echo "$1 packages sbpage ${2:-of no version}, not the $version of CMakeLists.txt"; failures=$((failures + 1)); }
}
# Debian's version is the release's, a hyphen, and the packaging's own
# revision.
packages packaging/debian/changelog \
  "$(sed -n '1s/^sbpage (\(.*\)-[^-]*) .*/\1/p' "$top/packaging/debian/changelog")"
packages packaging/rpm/sbpage.spec "$(sed -n 's/^Version:[[:space:]]*//p' "$top/packaging/rpm/sbpage.spec")"
packages packaging/arch/PKGBUILD "$(sed -n 's/^pkgver=//p' "$top/packaging/arch/PKGBUILD")"
[ "$failures" -eq 0 ]
