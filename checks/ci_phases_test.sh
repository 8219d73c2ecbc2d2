#!/usr/bin/env bash
# What the phases of CI refuse, each shown on a doctored input, one table
# to a phase, each line a case and the reason the phase must give (none
# for a case it passes): .ci/downloads on README check-downloads blocks
# and a SHA256SUMS doctored; .ci/rpm-debug-sources on lists of an RPM's
# debug sources; .ci/release-check on a dist/ and a repository it can't
# check; .ci/quick-start-skips and .ci/permission-cases on ctest JUnit
# files; .ci/without-gtest on trees whose message for a missing
# GoogleTest is doctored. The phases
# run as they are, on inputs small enough to make here: no release, no
# RPM is built.
# Usage: ci_phases_test.sh SOURCE_DIR
set -euo pipefail
top=$(cd "$1" && pwd)
source "$top/tests/missing_program.sh"
source "$top/checks/judged.sh"
command -v python3 >/dev/null || missing_program "python3 is not installed: scripts/skips can't read a JUnit file"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# .ci/downloads, in a tree of its own whose README.md holds the block of
# the check as the case has it and the static tarball's and the SBOM's
# blocks as they are, on a dist/ of a .deb, a static tarball whose sbpage
# says its version, and the SBOM of a zip.
tree=$scratch/downloads
mkdir -p "$tree/.ci" "$tree/tests" "$scratch/dist/sbpage-1.0.0-x86_64-linux/bin"
cp "$top/.ci/downloads" "$top/.ci/run-block" "$tree/.ci/"
cp "$top/tests/doc_block.sh" "$tree/tests/"
static_block=$(bash "$top/tests/doc_block.sh" "$top/README.md" static-tarball)
sbom_block=$(bash "$top/tests/doc_block.sh" "$top/README.md" sbom-components)
printf '#!/bin/sh\necho sbpage 1.0.0\n' >"$scratch/dist/sbpage-1.0.0-x86_64-linux/bin/sbpage"
chmod +x "$scratch/dist/sbpage-1.0.0-x86_64-linux/bin/sbpage"
tar -czf "$scratch/dist/sbpage-1.0.0-x86_64-linux.tar.gz" -C "$scratch/dist" sbpage-1.0.0-x86_64-linux
rm -r "$scratch/dist/sbpage-1.0.0-x86_64-linux"
echo 'a package' >"$scratch/dist/sbpage_1.0.0_amd64.deb"
echo '{"components": [{"name": "sbpage", "components": [{"name": "mingw-w64-x86-64-dev", "version": "10.0.0-3",
  "licenses": [{"expression": "ZPL-2.1"}]}]}]}' >"$scratch/dist/sbpage-1.0.0-win64.zip.cdx.json"
(cd "$scratch/dist" && sha256sum -- * >SHA256SUMS)
static=sbpage-1.0.0-x86_64-linux.tar.gz
while IFS='|' read -r case block sums expected; do
  printf '<!-- block check-downloads, run by .ci/downloads -->\n```sh\n%b\n```\n' "$block" >"$tree/README.md"
  printf '<!-- block static-tarball, run by .ci/downloads -->\n```sh\n%s\n```\n' "$static_block" >>"$tree/README.md"
  printf '<!-- block sbom-components, run by .ci/downloads -->\n```sh\n%s\n```\n' "$sbom_block" >>"$tree/README.md"
  rm -rf "$scratch/doctored"
  cp -R "$scratch/dist" "$scratch/doctored"
  [ "$sums" = - ] || printf '%b\n' "$sums" >>"$scratch/doctored/SHA256SUMS"
  judged ".ci/downloads, $case" "$expected" "$tree/.ci/downloads" "$scratch/doctored"
done <<CASES
README's check, as written|$(bash "$top/tests/doc_block.sh" "$top/README.md" check-downloads)|-|
a file that SHA256SUMS names missing|sha256sum -c --ignore-missing SHA256SUMS|$(printf '%064d' 0)  sbpage-1.0.0-win64.zip|it does not say OK once for each file of SHA256SUMS
no OK said|sha256sum -c --ignore-missing --quiet SHA256SUMS|-|it does not say OK once for each file of SHA256SUMS
one OK line for two files|sha256sum -c --ignore-missing SHA256SUMS \x7c sed -n 1p|-|it does not say OK once for each file of SHA256SUMS
OK said twice|sha256sum -c --ignore-missing SHA256SUMS; sha256sum -c --ignore-missing SHA256SUMS|-|it does not say OK once for each file of SHA256SUMS
a check that fails where every file is|sha256sum -c --ignore-missing SHA256SUMS; false|-|in a folder of every file, it fails
more said where one file is|sha256sum -c --ignore-missing SHA256SUMS; ls|-|where only $static was downloaded, it does not say just that it is OK
every file checked, not those downloaded|sha256sum -c SHA256SUMS|-|where only $static was downloaded, it fails
a file that differs passed|sha256sum -c --ignore-missing SHA256SUMS \x7c\x7c true|-|it passes a $static that differs
a file that differs not named FAILED|sha256sum -c --ignore-missing SHA256SUMS 2>&1 \x7c sed s/FAILED/BAD/|-|it does not name $static as FAILED
no file downloaded passed|sha256sum -c --ignore-missing SHA256SUMS \x7c\x7c [ "\$(ls)" = SHA256SUMS ]|-|it passes where no file was downloaded
CASES

# .ci/rpm-debug-sources, on lists as debugedit writes them (\0 between
# paths), of sbpage 1.0.0.
while IFS='|' read -r case list expected; do
  printf '%b' "$list" >"$scratch/debugsources.list"
  judged ".ci/rpm-debug-sources, $case" "$expected" "$top/.ci/rpm-debug-sources" "$scratch/debugsources.list" 1.0.0
done <<'CASES'
the source in the build folder|sbpage-1.0.0/redhat-linux-build/\0sbpage-1.0.0/redhat-linux-build/<built-in>\0sbpage-1.0.0/src/sbpage.cpp\0|
the source of another folder|elsewhere/sbpage-1.0.0/src/sbpage.cpp\0|names no sbpage-1.0.0/src/sbpage.cpp
the source of another version|sbpage-0.9.0/src/sbpage.cpp\0|names no sbpage-1.0.0/src/sbpage.cpp
another file beside the source|sbpage-1.0.0/src/sbpage.cpp.orig\0|names no sbpage-1.0.0/src/sbpage.cpp
the build folder alone|sbpage-1.0.0/redhat-linux-build/\0|names no sbpage-1.0.0/src/sbpage.cpp
no source|\0|names no sbpage-1.0.0/src/sbpage.cpp
CASES

# .ci/release-check, on what it must refuse before it clones or builds:
# each case a dist/ of these files, and a repository tagged v1.0.0.
git -c init.defaultBranch=main init -q "$scratch/repository"
git -C "$scratch/repository" -c user.name=test -c user.email=test@example.invalid commit -q --allow-empty -m release
git -C "$scratch/repository" tag v1.0.0
while IFS='|' read -r case files expected; do
  rm -rf "$scratch/checked" && mkdir "$scratch/checked"
  for file in $files; do : >"$scratch/checked/$file"; done
  judged ".ci/release-check, $case" "$expected" "$top/.ci/release-check" "$scratch/checked" "$scratch/repository"
done <<'CASES'
no source tarball|SHA256SUMS sbpage_1.0.0_amd64.deb|holds no one source tarball of a release, sbpage-X.Y.Z.tar.gz
a development version's source tarball|SHA256SUMS sbpage-1.0.0+dev.g0123456789ab.tar.gz|holds no one source tarball of a release
two releases' source tarballs|SHA256SUMS sbpage-1.0.0.tar.gz sbpage-1.0.1.tar.gz|holds no one source tarball of a release
a release the repository has no tag of|SHA256SUMS sbpage-1.0.1.tar.gz|holds no tag v1.0.1, the release of
CASES

# .ci/quick-start-skips, on JUnit files as ctest 3.25 writes them, each
# of one test that did not run, with what it printed (\n for a line feed):
# its reason must be one that README's Quick start gives.
gtest_output='Running main() from gtest_main.cc\n[ RUN      ] Sbpage/DeviceNames.A/FullPathEndingInNul\nsbpage_test.cpp:292: Skipped\n'
gtest_skipped='\n[  SKIPPED ] Sbpage/DeviceNames.A/FullPathEndingInNul (0 ms)\n'
windows_reason="a \\\\\\\\?\\\\ path is Windows' own"
# junit NAME OUTPUT: such a file, of the test NAME that printed OUTPUT.
junit() {
  python3 -c '
import sys
from xml.sax.saxutils import escape, quoteattr
print("<testsuite><testcase name=" + quoteattr(sys.argv[1]) + " status=\"notrun\">"
      "<skipped message=\"SKIP_REGULAR_EXPRESSION_MATCHED\"/><system-out>" + escape(sys.argv[2]) + "</system-out>"
      "</testcase><testcase name=\"ran\" status=\"run\"/></testsuite>")
' "$1" "$(printf '%b' "$2")" >"$scratch/junit.xml"
}
while IFS='|' read -r case output expected; do
  junit a_test "$output"
  judged ".ci/quick-start-skips, $case" "$expected" "$top/.ci/quick-start-skips" "$scratch/junit.xml"
done <<CASES
a script's reason that README quotes|no Wine prefix to start: sbpage runs here without Wine\n|
a GoogleTest case's reason that README quotes|$gtest_output$windows_reason$gtest_skipped|
a script's reason that README does not give|no Wine prefix to start: the moon is full\n|for a reason README's Quick start does not give: a_test: no Wine prefix to start: the moon is full
a GoogleTest case's reason that README does not give|${gtest_output}not today$gtest_skipped|for a reason README's Quick start does not give: a_test: not today
a skip that printed nothing|\n|for a reason README's Quick start does not give: a_test: SKIP_REGULAR_EXPRESSION_MATCHED
CASES

# .ci/permission-cases, which .ci/installed-package runs on the suite of
# the installed package, on such files, each of one test that skipped.
permission_reason='sbpage_test.cpp:120: Skipped\nthe test runs as root\n'
while IFS='|' read -r case name expected; do
  junit "$name" "$permission_reason"
  judged ".ci/permission-cases, $case" "$expected" "$top/.ci/permission-cases" "$scratch/junit.xml"
done <<'CASES'
another case skipped|Sbpage/DeviceNames.AreRefusedOnlyWhereTheyOpenADevice/FullPathEndingInNul|
a case of permissions skipped|Sbpage/CannotCreate.SaysSoOnStandardOutputAndExitsOne/LockedDirectoryToFile|the suite skipped a case of permissions: Sbpage/CannotCreate.SaysSoOnStandardOutputAndExitsOne/LockedDirectoryToFile: the test runs as root
one of another instantiation skipped|Elsewhere/CannotCreate.SaysSoOnStandardOutputAndExitsOne/LockedDirectoryToPipe|the suite skipped a case of permissions: Elsewhere/CannotCreate
one of no instantiation skipped|CannotCreate.SaysSo|the suite skipped a case of permissions: CannotCreate.SaysSo
CASES

# .ci/without-gtest, in copies of the source tree, in a file of which the
# case makes a change (the file and a sed expression, or - for none).
mkdir "$scratch/source"
tar -C "$top" --exclude=./.git --exclude='./build*' --exclude=./dist -cf - . | tar -C "$scratch/source" -xf -
while IFS='|' read -r case file change expected; do
  rm -rf "$scratch/without-gtest"
  cp -R "$scratch/source" "$scratch/without-gtest"
  [ "$file" = - ] || sed -i "$change" "$scratch/without-gtest/$file"
  judged ".ci/without-gtest, $case" "$expected" "$scratch/without-gtest/.ci/without-gtest"
done <<'CASES'
the tree as it is|-|-|
a message that names no package|tests/CMakeLists.txt|s/; install libgtest-dev (Debian, Ubuntu) or gtest-devel (Fedora)//|does not say: sbpage: tests_not_built: GoogleTest was not found; install libgtest-dev
a message that names gtest alone|tests/CMakeLists.txt|s/"GoogleTest was not found; install libgtest-dev/"gtest was not found; install libgtest/|does not say: sbpage: tests_not_built: GoogleTest was not found; install libgtest-dev
a suite that skips where it can't be built|tests/CMakeLists.txt|s/sbpage_test_unavailable(tests_not_built FAIL/sbpage_test_unavailable(tests_not_built SKIP/|ctest passed with no tests built
a test that fails saying another thing|tests/ScriptTest.cmake|s/-E echo "${why}"/-E echo "no gtest"/|ctest failed, but not as tests_not_built
CASES

[ "$failures" -eq 0 ]
