#!/usr/bin/env bash
# The distributions' recipes in packaging/ each hold, inline as their
# formats want them, copies of facts that have a home elsewhere: the
# release (project() in CMakeLists.txt, so that built from the release's
# source tarball, sbpage-VERSION.tar.gz, each finds it), the summary (its
# DESCRIPTION), the long description (packaging/description.txt, which
# the packages that CPack makes carry), the maintainer (SBPAGE_MAINTAINER's
# default in CMakeLists.txt), the project's address (project()'s
# HOMEPAGE_URL, which every address of the recipes is, or starts with),
# and the packages that the suite of the binary needs, each under its
# distribution's name. Every copy must be its home's. And each recipe's
# test step must fail where its suite fails, and where it finds no test.
# Usage: recipes_test.sh SOURCE_DIR VERSION SUMMARY HOMEPAGE
set -euo pipefail
top=$1 version=$2 summary=$3 homepage=$4
control=$top/packaging/debian/control
changelog=$top/packaging/debian/changelog
spec=$top/packaging/rpm/sbpage.spec
pkgbuild=$top/packaging/arch/PKGBUILD
failures=0

# holds RECIPE WHAT EXPECTED ACTUAL
holds() {
  [ "$3" = "$4" ] && return
  echo "$1, $2: not as its home has it:"
  diff <(printf '%s\n' "$3") <(printf '%s\n' "$4") || true
  failures=$((failures + 1))
}
# field FILE NAME: the value of the field NAME in a Debian control file,
# its lines joined by newlines, the comments among them left out.
field() {
  awk -v name="$2" '/^#/ { next }
    index($0, name ":") == 1 { on = 1; sub("^[^:]*:[ \t]*", ""); print; next }
    on && /^[ \t]/ { print; next }
    { on = 0 }' "$1"
}
# names: the package names of a relation field on standard input, one a
# line and sorted, without versions, architectures or build profiles.
names() { tr ',' '\n' | sed 's/[[(<].*//; s/[[:space:]]//g' | grep -v '^$' | sort; }
# The PKGBUILD is bash, which makepkg sources as it is.
arch() { (source "$pkgbuild" && eval "printf '%s\n' \"\${$1[@]}\""); }

maintainer=$(sed -n 's/^set(SBPAGE_MAINTAINER "\(.*\)"$/\1/p' "$top/CMakeLists.txt")
[ -n "$maintainer" ] || { echo "CMakeLists.txt sets no SBPAGE_MAINTAINER"; exit 1; }
description=$(cat "$top/packaging/description.txt")
# The newest entry of the spec's %changelog: * DATE MAINTAINER - VERSION-RELEASE
spec_entry=$(sed -n '/^%changelog/,$ { /^\* /{ p; q } }' "$spec")

# The release. Debian's and Fedora's name the release, a hyphen, and the
# packaging's own revision.
holds packaging/debian/changelog version "$version" \
  "$(sed -n '1s/^sbpage (\(.*\)-[^-]*) .*/\1/p' "$changelog")"
holds packaging/rpm/sbpage.spec version "$version" "$(sed -n 's/^Version:[[:space:]]*//p' "$spec")"
holds packaging/rpm/sbpage.spec "the %changelog's version" "$version" \
  "$(sed -n 's/.* - \(.*\)-[^-]*$/\1/p' <<<"$spec_entry")"
holds packaging/arch/PKGBUILD version "$version" "$(arch pkgver)"

# The summary; Debian's starts in lower case.
holds packaging/debian/control summary "${summary,}" "$(field "$control" Description | head -n 1)"
holds packaging/rpm/sbpage.spec summary "$summary" "$(sed -n 's/^Summary:[[:space:]]*//p' "$spec")"
holds packaging/arch/PKGBUILD summary "$summary" "$(arch pkgdesc)"

# The long description: Debian's indents it and writes an empty line as
# " .", and adds a paragraph of its own after it.
holds packaging/debian/control "long description" "$description" \
  "$(field "$control" Description | sed '1d; s/^ //; s/^\.$//' | sed '/^$/q' | sed '${/^$/d}')"
holds packaging/rpm/sbpage.spec "%description" "$description" \
  "$(sed -n '/^%description/,/^$/ { /^%description/d; /^$/d; p }' "$spec")"

# The maintainer.
holds packaging/debian/control maintainer "$maintainer" "$(field "$control" Maintainer)"
holds packaging/debian/changelog "the maintainer of its newest entry" "$maintainer" \
  "$(sed -n '/^ -- /{ s/^ -- \(.*>\)  .*/\1/p; q }' "$changelog")"
holds packaging/debian/copyright Upstream-Contact "$maintainer" \
  "$(field "$top/packaging/debian/copyright" Upstream-Contact)"
holds packaging/rpm/sbpage.spec "the %changelog's maintainer" "$maintainer" \
  "$(sed -n 's/^\* ... ... [0-9]* [0-9]* \(.*\) - [^ ]*$/\1/p' <<<"$spec_entry")"
holds packaging/arch/PKGBUILD "the Maintainer comment" "$maintainer" \
  "$(sed -n 's/^# Maintainer: //p' "$pkgbuild")"

# The address: the homepage itself, or where under it the releases, the
# repository and the bug tracker are to be.
holds packaging/debian/control Homepage "$homepage" "$(field "$control" Homepage)"
holds packaging/debian/copyright Source "${homepage}releases/" "$(field "$top/packaging/debian/copyright" Source)"
holds packaging/debian/watch "the releases' folder" "${homepage}releases/" \
  "$(sed -n 's|^\(https\{0,1\}://[^ ]*\) .*|\1|p' "$top/packaging/debian/watch")"
metadata=$top/packaging/debian/upstream/metadata
for name in Bug-Database Bug-Submit Repository Repository-Browse; do
  value=$(sed -n "s/^$name:[[:space:]]*//p" "$metadata")
  holds packaging/debian/upstream/metadata "$name, under the homepage" "$homepage" "${value:0:${#homepage}}"
done
holds packaging/debian/upstream/metadata "its fields, none of them deprecated (Name, Contact)" \
  $'Bug-Database\nBug-Submit\nRepository\nRepository-Browse' "$(sed -n 's/^\([A-Za-z-]*\):.*/\1/p' "$metadata" | sort)"
holds packaging/rpm/sbpage.spec URL "$homepage" "$(sed -n 's/^URL:[[:space:]]*//p' "$spec")"
holds packaging/arch/PKGBUILD "url, with a / after it" "$homepage" "$(arch url)/"
# The release's source tarball, as the spec's macros and the PKGBUILD's
# variables expand; the spec's URL and Version are checked above.
tarball=${homepage}releases/sbpage-$version.tar.gz
holds packaging/rpm/sbpage.spec Source0 "$tarball" \
  "$(sed -n 's/^Source0:[[:space:]]*//p' "$spec" | sed "s|%{url}|$homepage|; s|%{name}|sbpage|; s|%{version}|$version|")"
holds packaging/arch/PKGBUILD source "$tarball" "$(arch source)"

# What the suite of the binary needs, to be built (CMake, a C++ compiler,
# make) and to run: man and groff, GoogleTest, strace, tmux, valgrind; but
# not Chromium, which a tree of tests/ alone, as every recipe builds, does
# not run (tests/CMakeLists.txt says why). Each row names one package in
# Debian, Fedora and Arch; - is one of Arch's base-devel, which makepkg
# takes as given, as Debian takes build-essential (g++, make) in a build.
table='cmake         cmake        cmake
g++           gcc-c++      -
make          make         -
groff-base    groff-base   groff
libgtest-dev  gtest-devel  gtest
man-db        man-db       man-db
strace        strace       strace
tmux          tmux         tmux
valgrind      valgrind     valgrind'
column() { awk -v n="$1" '$n != "-" { print $n }' <<<"$table" | sort; }
build_essential=$'g++\nmake'
# The one exception: the start-up budget's reference program needs a C
# compiler and file (bench/run), and the suite judges the budget only
# where SBPAGE_TEST_BUDGET asks, as the release does and no recipe's build.
budget_packages=$'file\ngcc'
# The Debian column, with Chromium and the budget's packages, is the
# suite's list in scripts/release, which --install installs.
suite_packages=$(bash "$top/scripts/release" --list-packages suite | sort)
holds scripts/release "--list-packages suite" \
  "$({ column 1 | grep -vxF -e cmake -e g++ -e make; echo chromium; echo "$budget_packages"; } | sort)" \
  "$suite_packages"

# A build of the Debian package needs debhelper and CMake; every other
# package is the suite's, which a nocheck build does without.
holds packaging/debian/control "Build-Depends, debhelper aside," \
  "$(column 1 | grep -vxF "$build_essential")" \
  "$(field "$control" Build-Depends | names | grep -v '^debhelper-compat$')"
holds packaging/debian/control "Build-Depends without <!nocheck>" $'cmake\ndebhelper-compat' \
  "$(field "$control" Build-Depends | tr ',' '\n' | grep -v '<!nocheck>' | names)"
holds packaging/debian/tests/control "Depends, the package itself (@) aside," "$(column 1)" \
  "$(field "$top/packaging/debian/tests/control" Depends | names | grep -vx '@')"
holds packaging/rpm/sbpage.spec BuildRequires "$(column 2)" \
  "$(sed -n 's/^BuildRequires:[[:space:]]*//p' "$spec" | names)"
holds packaging/arch/PKGBUILD "makedepends and checkdepends" "$(column 3)" \
  "$({ arch makedepends; arch checkdepends; } | sort)"

# Each recipe's test step is one ctest, which passes having found no test
# unless told to fail, and whose status is the step's: no list (;, ||,
# &&), pipeline or background job after it may hide a failure.
# runs RECIPE MORE: how many of its lines run ctest with MORE after it,
# their redirections (2>&1) aside.
runs() { sed 's/[0-9]*>&[0-9]*//g' "$top/$1" | grep -cE "^[[:space:]]*ctest .*$2" || true; }
for recipe in packaging/debian/rules packaging/debian/tests/suite packaging/rpm/sbpage.spec packaging/arch/PKGBUILD; do
  holds "$recipe" "its runs of ctest, those that fail where no test is found, and those followed by ;, | or &" \
    "1 1 0" "$(runs "$recipe" '') $(runs "$recipe" --no-tests=error) $(runs "$recipe" '[;|&]')"
done

[ "$failures" -eq 0 ]
