#!/usr/bin/env bash
# The checks of the release's artifacts (scripts/check-*), each on the
# sound artifact and on doctored copies of it, one table of faults for
# each check: every fault must be refused, naming the file and saying the
# reason the check gives for it. The sound artifacts are made once, by
# the release without its suites, of the three cheapest targets (native,
# x86_64-musl, windows), in a scratch repository made from the source
# tree; the binaries that stand in for a broken build are small C
# programs compiled here.
# Usage: artifact_checks_test.sh SOURCE_DIR
set -euo pipefail
top=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/missing_program.sh"
source "$here/release_packages.sh"
for program in zip gcc musl-gcc rpmbuild; do
  command -v "$program" >/dev/null || missing_program "$program is not installed: no doctored artifact can be made"
done
need_release_packages "$top" build check native x86_64-musl windows

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
tool_says=
fail() { echo "$*"; failures=$((failures + 1)); }

# The sound artifacts, of a commit of the source tree as it is.
repo=$scratch/repo
mkdir "$repo"
tar -C "$top" --exclude=./.git --exclude='./build*' --exclude=./dist -cf - . | tar -C "$repo" -xf -
git -c init.defaultBranch=main -C "$repo" init -q
git -C "$repo" add -A
git -C "$repo" -c user.name=test -c user.email=test@example.invalid commit -q -m sound
(cd "$repo" && bash scripts/release --no-tests --only native x86_64-musl windows &&
  cmake --build build-native --target dist_source) >"$scratch/release.log" 2>&1 ||
  { cat "$scratch/release.log"; exit 1; }
version=$(sed -n 's/^SBPAGE_VERSION:[A-Z]*=//p' "$repo/build-native/CMakeCache.txt")
sound=$scratch/sound
mkdir "$sound"
cp "$repo"/build-*/packages/*.* "$sound/"
deb=sbpage_${version}_amd64.deb rpm=sbpage-$version-1.x86_64.rpm
tarball=sbpage-$version-x86_64-linux.tar.gz zip=sbpage-$version-win64.zip source_tarball=sbpage-$version.tar.gz

# Binaries of a build gone wrong: a C program that copies into a buffer
# (which FORTIFY checks) and prints, built with every hardening flag but
# the one a case leaves out; one of glibc linked statically; one of musl,
# static as the tarball's is, that fails.
cat >"$scratch/copy.c" <<'EOF'
#include <stdio.h>
#include <string.h>
int main(int argc, char **argv) { char copy[64]; strcpy(copy, argv[0]); printf("%s %d\n", copy, argc); return 0; }
EOF
hardening=(-O2 -fPIE -pie -fstack-protector-strong -Wl,-z,relro,-z,now)
gcc "${hardening[@]}" -D_FORTIFY_SOURCE=0 -o "$scratch/no-fortify" "$scratch/copy.c"
gcc "${hardening[@]}" -D_FORTIFY_SOURCE=2 -Wl,-z,lazy -o "$scratch/no-bindnow" "$scratch/copy.c"
gcc -O2 -static -o "$scratch/static-glibc" "$scratch/copy.c"
echo 'int main(void) { return 1; }' >"$scratch/fails.c"
musl-gcc -static -o "$scratch/static-fails" "$scratch/fails.c"

# refused CHECK FILE EXPECTED CASE [ARGUMENT...]: scripts/CHECK refuses
# FILE, saying EXPECTED of it (the check of its list of files is
# check-files', which says so), and the words of the tool it runs that
# $tool_says holds, where it holds any.
refused() {
  local check=$1 file=$2 expected=$3 case=$4 status=0 said
  said=$(bash "$top/scripts/$check" "$file" "${@:5}" 2>&1) || status=$?
  [ "$status" -ne 0 ] || fail "$check, $case: it passed"
  [[ $said == *"check-"*": $file: $expected"* ]] || fail "$check, $case: it did not say: $file: $expected; it said: $said"
  [ -z "$tool_says" ] || [[ $said == *"$tool_says"* ]] || fail "$check, $case: the tool did not say: $tool_says; it said: $said"
}
# passes CHECK FILE [ARGUMENT...]: scripts/CHECK passes FILE, saying
# nothing on its standard error.
passes() {
  local errors
  bash "$top/scripts/$1" "$2" "${@:3}" >/dev/null 2>"$scratch/errors" ||
    fail "$1 refused the sound ${2##*/}: $(cat "$scratch/errors")"
  errors=$(cat "$scratch/errors")
  [ -z "$errors" ] || fail "$1 passed the sound ${2##*/}, but said: $errors"
}

# doctor_each CHECK FILE UNPACK PACK: for each case of the table on
# standard input, CASE|CHANGE|EXPECTED|TOOL_SAYS, FILE unpacked by UNPACK
# into $unpacked, changed by the shell code CHANGE, packed again by PACK
# into $doctored, then refused by CHECK saying EXPECTED, in which FOLDER
# stands for the folder that the archive's name gives, and the tool it
# runs saying TOOL_SAYS.
doctor_each() {
  local check=$1 file=$2 unpack=$3 pack=$4 folder case change expected tool_says
  folder=${file%.tar.gz} folder=${folder%.zip}
  while IFS='|' read -r case change expected tool_says; do
    rm -rf "$scratch/doctor" && mkdir "$scratch/doctor"
    doctored=$scratch/doctor/$file
    "$unpack" "$sound/$file"
    eval "$change" && "$pack" || { fail "$check, $case: the fault could not be made"; continue; }
    refused "$check" "$doctored" "${expected//FOLDER/$folder}" "$case"
  done
}

unpack_tarball() { tar -xzf "$1" -C "$scratch/doctor" && unpacked=$scratch/doctor/${tarball%.tar.gz}; }
pack_tarball() { tar -czf "$doctored" -C "$scratch/doctor" "${tarball%.tar.gz}"; }
passes check-static-tarball "$sound/$tarball"
doctor_each check-static-tarball "$tarball" unpack_tarball pack_tarball <<'CASES'
without musl's notice|rm "$unpacked/share/doc/sbpage/LICENSE.musl"|it lacks FOLDER/share/doc/sbpage/LICENSE.musl, the notice of musl, which is linked into its binary
with another notice|echo another licence >"$unpacked/share/doc/sbpage/LICENSE.musl"|its FOLDER/share/doc/sbpage/LICENSE.musl is not the notice of the musl it is linked with, /usr/share/doc/musl-dev/copyright
with another file|mkdir -p "$unpacked/share/licenses/sbpage" && cp "$top/LICENSE" "$unpacked/share/licenses/sbpage/"|it holds other files than packaging/files/static-tarball names
without its README|rm "$unpacked/share/doc/sbpage/README.md"|it holds other files than packaging/files/static-tarball names
a binary linked dynamically|cp "$scratch/no-fortify" "$unpacked/bin/sbpage"|its binary is not statically linked
a static binary of glibc|cp "$scratch/static-glibc" "$unpacked/bin/sbpage"|glibc is in its binary
a binary with a glibc symbol version alone|printf 'GLIBC_2.34\0' >>"$unpacked/bin/sbpage"|glibc is in its binary
a binary that fails|cp "$scratch/static-fails" "$unpacked/bin/sbpage"|its binary failed to write a page
a binary that writes another page|LC_ALL=C sed -i 's/ScratchApplet/ScratchApplEt/' "$unpacked/bin/sbpage"|its binary wrote another page than
CASES

unpack_zip() { unzip -q -d "$scratch/doctor" "$1" && unpacked=$scratch/doctor/${zip%.zip}; }
pack_zip() { (cd "$scratch/doctor" && zip -qrD "$doctored" "${zip%.zip}"); }
# exe PERL: sbpage.exe of $unpacked rewritten by the perl substitution
# PERL, which keeps every byte's place: the rest of the file stays as the
# link left it.
exe() { perl -0777 -pi -e "$1" "$unpacked/sbpage.exe"; }
passes check-zip "$sound/$zip"
doctor_each check-zip "$zip" unpack_zip pack_zip <<'CASES'
without MinGW-w64's notice|rm "$unpacked/LICENSE.mingw-w64"|it lacks FOLDER/LICENSE.mingw-w64, the notice of mingw-w64, which is linked into its binary
with another notice|echo another licence >"$unpacked/LICENSE.mingw-w64"|its FOLDER/LICENSE.mingw-w64 is not the notice of the mingw-w64 it is linked with, /usr/share/doc/mingw-w64-x86-64-dev/copyright
with another file|cp "$top/CHANGELOG.md" "$unpacked/"|it holds other files than packaging/files/zip names
a Linux binary for sbpage.exe|cp "$repo/build-native/sbpage" "$unpacked/sbpage.exe"|its sbpage.exe is not a pei-x86-64
a DLL beside msvcrt.dll other than kernel32.dll|exe 's/KERNEL32\.dll/ADVAPI32.dll/'|its sbpage.exe needs other DLLs than kernel32.dll and msvcrt.dll: advapi32.dll msvcrt.dll
no activeCodePage in its manifest|exe 's/activeCodePage/activeCodePag_/g'|the manifest of its sbpage.exe sets no <activeCodePage xmlns="http://schemas.microsoft.com/SMI/2019/WindowsSettings">UTF-8</activeCodePage>
no longPathAware in its manifest|exe 's/longPathAware/longPathAwar_/g'|the manifest of its sbpage.exe sets no <longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>
activeCodePage only in a comment of its manifest|exe 's{<!--[^>]*-->\s*(<activeCodePage.*?</activeCodePage>)}{my $c = "<!-- $1 -->"; $c . " " x (length($&) - length($c))}se'|the manifest of its sbpage.exe sets no <activeCodePage
a manifest that is not well-formed|exe 's{</assembly>}{</assemblx>}'|xmllint can't read the manifest of its sbpage.exe
FILEVERSION 0,0,0,0|exe 's/\xbd\x04\xef\xfe.{4}\K.{8}/"\0" x 8/se'|the version resource of its sbpage.exe gives the file version 00000000 00000000, not
PRODUCTVERSION 0,0,0,0|exe 's/\xbd\x04\xef\xfe.{12}\K.{8}/"\0" x 8/se'|the version resource of its sbpage.exe gives the product version 00000000 00000000, not
a FileVersion string of another version|exe 's/(F\0i\0l\0e\0V\0e\0r\0s\0i\0o\0n\0(?:\0\0)+)\d/${1}9/s'|the version resource of its sbpage.exe says FileVersion 9
a ProductVersion string of another version|exe 's/(P\0r\0o\0d\0u\0c\0t\0V\0e\0r\0s\0i\0o\0n\0(?:\0\0)+)\d/${1}9/s'|the version resource of its sbpage.exe says ProductVersion 9
CASES
cp "$sound/$zip" "$scratch/${zip/win64/winrt}"
refused check-zip "$scratch/${zip/win64/winrt}" "its name says no Windows architecture" "a name of no Windows architecture"

unpack_deb() { dpkg-deb -R "$1" "$scratch/doctor/deb" && unpacked=$scratch/doctor/deb; }
pack_deb() { dpkg-deb --root-owner-group -b "$unpacked" "$doctored" >/dev/null; }
passes check-deb "$sound/$deb"
doctor_each check-deb "$deb" unpack_deb pack_deb <<'CASES'
another Architecture|sed -i 's/^Architecture: .*/Architecture: arm64/' "$unpacked/DEBIAN/control"|its Architecture is arm64, but its name says amd64
a dependency beyond the C library|sed -i 's/^Depends: .*/&, libstdc++6/' "$unpacked/DEBIAN/control"|it depends on more than the C library: libc6
no dependency|sed -i '/^Depends: /d' "$unpacked/DEBIAN/control"|it depends on nothing, not even the C library
with another file|mkdir -p "$unpacked/usr/share/licenses/sbpage" && cp "$top/LICENSE" "$unpacked/usr/share/licenses/sbpage/"|it holds other files than packaging/files/deb names
without its copyright|rm "$unpacked/usr/share/doc/sbpage/copyright"|it holds other files than packaging/files/deb names
a binary without FORTIFY|cp "$scratch/no-fortify" "$unpacked/usr/bin/sbpage"|its binary lacks the hardening above|Fortify Source functions: no
a binary without immediate binding|cp "$scratch/no-bindnow" "$unpacked/usr/bin/sbpage"|its binary lacks the hardening above|Immediate binding: no
CASES

# An RPM made again of what the sound one holds, as doctored, by a spec of
# its files: rpmbuild neither strips the binary nor makes a debug package.
unpack_rpm() {
  mkdir "$scratch/doctor/root" && unpacked=$scratch/doctor/root
  rpm2cpio "$1" | (cd "$unpacked" && cpio -idm --quiet)
}
pack_rpm() {
  local rpm_top=$scratch/doctor/rpm
  mkdir -p "$rpm_top"
  {
    printf '%s\n' 'Name: sbpage' "Version: $version" 'Release: 1' 'Summary: doctored' 'License: MIT' \
      'Group: Applications/Internet' 'Packager: test <test@example.invalid>' \
      '%define debug_package %{nil}' '%define __os_install_post %{nil}' '%define _build_id_links none' \
      '%description' 'doctored' \
      '%install' "cp -a '$unpacked/.' %{buildroot}/" '%files'
    (cd "$unpacked" && find . -type f -printf '/%P\n')
    printf '%s\n' '%changelog' '* Thu Dec 31 2026 test <test@example.invalid> - 1' '- doctored' 
  } >"$rpm_top/doctored.spec"
  rpmbuild -bb --quiet --define "_topdir $rpm_top" "$rpm_top/doctored.spec" >"$rpm_top/log" 2>&1 ||
    { cat "$rpm_top/log"; return 1; }
  mv "$rpm_top"/RPMS/*/*.rpm "$doctored"
}
passes check-rpm "$sound/$rpm"
doctor_each check-rpm "$rpm" unpack_rpm pack_rpm <<'CASES'
a setuid binary|chmod 4755 "$unpacked/usr/bin/sbpage"|rpmlint finds the errors above in it|E: setuid-binary
with another file|mkdir -p "$unpacked/usr/share/licenses/sbpage" && cp "$top/LICENSE" "$unpacked/usr/share/licenses/sbpage/"|it holds other files than packaging/files/rpm names
a binary without FORTIFY|cp "$scratch/no-fortify" "$unpacked/usr/bin/sbpage"|its binary lacks the hardening above|Fortify Source functions: no
CASES
head -c 2000 "$sound/$rpm" >"$scratch/$rpm"
refused check-rpm "$scratch/$rpm" "rpm can't read it" "a cut RPM"

# A source tarball is doctored as git archive wrote it, the header that
# names its commit kept, by GNU tar's changes to an archive in place.
passes check-source-tarball "$sound/$source_tarball" "$repo"
# source_case CASE EXPECTED SPDX CHANGE...: git archive of the commit,
# with the file SPDX as its sbpage.spdx (none for -), in source.tar,
# changed by CHANGE, compressed as the source tarball, refused saying
# EXPECTED.
source_case() {
  local spdx=()
  [ "$3" = - ] || spdx=(--add-virtual-file="sbpage-$version/sbpage.spdx:$(cat "$3")")
  rm -rf "$scratch/doctor" && mkdir "$scratch/doctor"
  git -C "$repo" archive --format=tar --prefix="sbpage-$version/" "${spdx[@]}" HEAD >"$scratch/doctor/source.tar" &&
    (cd "$scratch/doctor" && "${@:4}") && gzip -9nc "$scratch/doctor/source.tar" >"$scratch/doctor/$source_tarball"
  refused check-source-tarball "$scratch/doctor/$source_tarball" "$2" "$1" "$repo"
}
sound_spdx=$scratch/sbpage.spdx
tar -xzOf "$sound/$source_tarball" "sbpage-$version/sbpage.spdx" >"$sound_spdx"
# spdx_case CASE EXPECTED SED: the tarball with its sbpage.spdx changed by
# the sed script SED, refused saying EXPECTED.
spdx_case() {
  sed "$3" "$sound_spdx" >"$scratch/doctored.spdx"
  source_case "$1" "$2" "$scratch/doctored.spdx" true
}
mkdir -p "$scratch/untracked/sbpage-$version" && echo untracked >"$scratch/untracked/sbpage-$version/notes.txt"
source_case "with an untracked file" "it holds other files than git tracks in" "$sound_spdx" \
  tar -rf source.tar -C "$scratch/untracked" "sbpage-$version/notes.txt"
source_case "without a tracked file" "it holds other files than git tracks in" "$sound_spdx" \
  bash -c "git -C '$repo' archive --format=tar --prefix='sbpage-$version/' HEAD -- . ':!README.md' >source.tar"
source_case "without its SPDX document" "it holds other files than git tracks in" - true
spdx_case "an SPDX document named otherwise" "its sbpage.spdx is not named sbpage-$version" \
  's/^DocumentName: .*/DocumentName: doctor/'
spdx_case "an SPDX document of another namespace" "its sbpage.spdx's namespace is not of its commit" \
  's|^DocumentNamespace: .*|DocumentNamespace: http://spdx.org/spdxdocs/spdx-v2.1-0|'
spdx_case "an SPDX document without a file" "its sbpage.spdx describes other files than it holds" \
  '/^FileName: \.\/README\.md$/d'
source_case "made by tar, not by git archive" "its header names no commit" "$sound_spdx" \
  bash -c "tar -xf source.tar && tar -cf source.tar sbpage-$version"
other=$scratch/other
git -c init.defaultBranch=main init -q "$other" && echo other >"$other/README.md" && git -C "$other" add README.md &&
  git -C "$other" -c user.name=test -c user.email=test@example.invalid commit -q -m other
source_case "of a commit the repository lacks" "its commit $(git -C "$other" rev-parse HEAD) is not in" - \
  bash -c "git -C '$other' archive --format=tar --prefix='sbpage-$version/' HEAD >source.tar"

# SHA256SUMS over the sound artifacts, then each fault of a release's
# folder.
# dist CHANGE: $scratch/dist, a folder of the artifacts and their sums,
# changed by the shell code CHANGE.
dist() {
  rm -rf "$scratch/dist" && mkdir "$scratch/dist" && cp "$sound"/*.* "$scratch/dist/"
  (cd "$scratch/dist" && cmake -E sha256sum *.* >SHA256SUMS && eval "$1")
}
# sums_case CASE EXPECTED CHANGE: SHA256SUMS of the folder that dist
# CHANGE makes, refused saying EXPECTED.
sums_case() { dist "$3"; refused check-sums "$scratch/dist/SHA256SUMS" "$2" "$1"; }
dist true
passes check-sums "$scratch/dist/SHA256SUMS"
tool_says="$zip: FAILED" sums_case "an artifact changed" "the sums above are not those of the files" "echo changed >>$zip"
sums_case "an artifact it does not name" "it names other files than its folder holds" "cp $zip extra.zip"
sums_case "an artifact it names missing" "it names other files than its folder holds" "rm $zip"
sums_case "a line that is not a sum and a name" "it names other files than its folder holds" "sed -i '1s/  / /' SHA256SUMS"

[ "$failures" -eq 0 ]
