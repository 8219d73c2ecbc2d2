#!/usr/bin/env bash
# What checks/recipes_test.sh refuses, each shown on a copy of the source
# tree in which one sed expression changes one file of packaging/ or
# scripts/release's list of the suite's packages: a copy of a fact that
# is not its home's (the release, the summary, the long description, the
# maintainer, an address, a package the suite needs) and a test step that
# can pass having tested nothing. One table, each line the file, the
# change and what the check must say, between tabs.
# Usage: recipes_refusals_test.sh SOURCE_DIR VERSION SUMMARY HOMEPAGE
set -euo pipefail
top=$(cd "$1" && pwd) facts=("${@:2:3}")
source "$top/tests/missing_program.sh"
source "$top/checks/judged.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
tree=$scratch/source
copy_of_tree "$top" "$tree"
doctored_files "$top" "$tree" bash "$top/checks/recipes_test.sh" "$tree" "${facts[@]}" <<'CASES'
packaging/debian/changelog	1s/-1) /.1-1) /	packaging/debian/changelog, version: not as its home has it
packaging/rpm/sbpage.spec	s/^Version:.*/&.1/	packaging/rpm/sbpage.spec, version: not as its home has it
packaging/rpm/sbpage.spec	/^%changelog/,$ s/ - \(.*\)-1$/ - \1.1-1/	packaging/rpm/sbpage.spec, the %changelog's version: not as its home has it
packaging/arch/PKGBUILD	s/^pkgver=.*/&.1/	packaging/arch/PKGBUILD, version: not as its home has it
packaging/debian/control	s/^Description: write/Description: Write/	packaging/debian/control, summary: not as its home has it
packaging/rpm/sbpage.spec	s/^Summary:.*/&./	packaging/rpm/sbpage.spec, summary: not as its home has it
packaging/arch/PKGBUILD	s/^pkgdesc='Write/pkgdesc='write/	packaging/arch/PKGBUILD, summary: not as its home has it
packaging/debian/control	s/^ Every argument/ Each argument/	packaging/debian/control, long description: not as its home has it
packaging/debian/control	/^ \.$/d	packaging/debian/control, long description: not as its home has it
packaging/rpm/sbpage.spec	s/^Every argument/Each argument/	packaging/rpm/sbpage.spec, %description: not as its home has it
packaging/debian/control	s/^Maintainer: The/Maintainer: Some/	packaging/debian/control, maintainer: not as its home has it
packaging/debian/changelog	s/^ -- The/ -- Some/	packaging/debian/changelog, the maintainer of its newest entry: not as its home has it
packaging/debian/copyright	s/^Upstream-Contact: The/Upstream-Contact: Some/	packaging/debian/copyright, Upstream-Contact: not as its home has it
packaging/rpm/sbpage.spec	/^%changelog/,$ s/ The sbpage developers / Some sbpage developers /	packaging/rpm/sbpage.spec, the %changelog's maintainer: not as its home has it
packaging/arch/PKGBUILD	s/^# Maintainer: The/# Maintainer: Some/	packaging/arch/PKGBUILD, the Maintainer comment: not as its home has it
packaging/debian/control	s|^Homepage: .*|&elsewhere/|	packaging/debian/control, Homepage: not as its home has it
packaging/debian/copyright	s|^Source: https://|Source: http://|	packaging/debian/copyright, Source: not as its home has it
packaging/debian/watch	s|^https://[^ ]*|&old/|	packaging/debian/watch, the releases' folder: not as its home has it
packaging/debian/upstream/metadata	s|^Bug-Submit: https://[^/]*|Bug-Submit: https://elsewhere.example|	packaging/debian/upstream/metadata, Bug-Submit, under the homepage: not as its home has it
packaging/debian/upstream/metadata	$a Name: sbpage	packaging/debian/upstream/metadata, its fields, none of them deprecated (Name, Contact): not as its home has it
packaging/rpm/sbpage.spec	s|^URL:.*|&elsewhere/|	packaging/rpm/sbpage.spec, URL: not as its home has it
packaging/rpm/sbpage.spec	s|^Source0:.*%{url}|Source0: https://elsewhere.example/|	packaging/rpm/sbpage.spec, Source0: not as its home has it
packaging/arch/PKGBUILD	s|^url='\(.*\)'|url='\1/'|	packaging/arch/PKGBUILD, url, with a / after it: not as its home has it
packaging/arch/PKGBUILD	s|^source=("$url/|source=("https://elsewhere.example/|	packaging/arch/PKGBUILD, source: not as its home has it
scripts/release	/^suite_packages=(/ s/ tmux)/)/	scripts/release, --list-packages suite: not as its home has it
scripts/release	/^suite_packages=(/ s/ chromium//	scripts/release, --list-packages suite: not as its home has it
packaging/debian/control	/^ *strace <!nocheck>,$/d	packaging/debian/control, Build-Depends, debhelper aside,: not as its home has it
packaging/debian/control	s/^\( *\)tmux <!nocheck>,$/&\n\1chromium <!nocheck>,/	packaging/debian/control, Build-Depends, debhelper aside,: not as its home has it
packaging/debian/control	s/^\( *\)tmux <!nocheck>,$/\1tmux,/	packaging/debian/control, Build-Depends without <!nocheck>: not as its home has it
packaging/debian/tests/control	/^ *valgrind,$/d	packaging/debian/tests/control, Depends, the package itself (@) aside,: not as its home has it
packaging/rpm/sbpage.spec	/^BuildRequires: *strace$/d	packaging/rpm/sbpage.spec, BuildRequires: not as its home has it
packaging/arch/PKGBUILD	s/ 'tmux'//	packaging/arch/PKGBUILD, makedepends and checkdepends: not as its home has it
packaging/debian/rules	s/ --no-tests=error//	packaging/debian/rules, its runs of ctest
packaging/debian/rules	s/--no-tests=error -j $(jobs)$/& || true/	packaging/debian/rules, its runs of ctest
packaging/debian/rules	s/^\tctest .*/&\n&/	packaging/debian/rules, its runs of ctest
packaging/debian/rules	s/--no-tests=error -j $(jobs)$/&; true/	packaging/debian/rules, its runs of ctest
packaging/debian/tests/suite	s/^ctest .* 2>&1$/& | tee "$AUTOPKGTEST_TMP\/log"/	packaging/debian/tests/suite, its runs of ctest
packaging/arch/PKGBUILD	s/^  ctest .*/& \&/	packaging/arch/PKGBUILD, its runs of ctest
packaging/debian/tests/suite	s/ --no-tests=error//	packaging/debian/tests/suite, its runs of ctest
packaging/rpm/sbpage.spec	s/ --no-tests=error//	packaging/rpm/sbpage.spec, its runs of ctest
packaging/arch/PKGBUILD	s/ --no-tests=error//	packaging/arch/PKGBUILD, its runs of ctest
CASES
[ "$failures" -eq 0 ]
