#!/usr/bin/env bash
# scripts/release, run for real in scratch repositories made from the
# source tree, on its cheapest targets (native, x86_64-musl and windows,
# without their suites but where a case needs one), judged by its status,
# what it says, what it leaves in build-NAME/packages/ and dist/, and what
# it leaves running:
#  - a release of a table cut to those three rows makes exactly the files
#    README's Download table names, with their sums, each target's output
#    whole under its name, on a commit after a tagged one that builds as a
#    development version;
#  - --check passes the packages it made and refuses doctored ones,
#    each put where its target leaves its packages: a static tarball
#    under a name the table does not have, one that its check
#    (scripts/check-static-tarball, whose every refusal
#    checks/artifact_checks_test.sh shows) refuses, and a .deb that
#    lintian warns about;
#  - it refuses a tagged commit whose tag, version and CHANGELOG.md
#    disagree, a table that names a file no target made, a package the
#    table does not name, a malformed row, a row whose STATIC its toolchain
#    and generators contradict, an emulator not on the machine, an unknown
#    target, a folder with a space and a package dpkg lacks, each before it
#    builds what it should not;
#  - a tree configured static builds no static binary for a row that is
#    not;
#  - at the first failure it stops, ending the target beside it, and
#    interrupted as Ctrl-C does, it leaves nothing running.
# Usage: release_test.sh SOURCE_DIR
set -euo pipefail
top=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/missing_program.sh"
source "$here/release_packages.sh"
# What the release needs for these targets, with their suites.
need_release_packages "$top" build suite check native x86_64-musl windows

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "$*"; failures=$((failures + 1)); }
project_version=$(cmake -P "$top/.ci/project-version.cmake" "$top/CMakeLists.txt")

# commit REPO MESSAGE: a commit of everything in REPO.
commit() {
  git -C "$1" add -A
  git -C "$1" -c user.name=test -c user.email=test@example.invalid commit -q -m "$2"
}

# development_version REPO: the version REPO's HEAD builds as, when no tag
# names it (cmake/Version.cmake).
development_version() {
  echo "$project_version+dev.$(TZ=UTC0 git -C "$1" log -1 --format=%cd --date=format-local:%Y%m%dT%H%M%S).g$(git -C "$1" rev-parse HEAD | cut -c1-12)"
}

# left_in FOLDER [SESSION]: every process still running whose working
# folder is in FOLDER, or of the session SESSION, one a line. One that has
# ended, and waits only for its parent to be told, runs nothing.
left_in() {
  local dir pid sid stat args cwd
  local -A cwd_of=()
  # Every working folder at once: a readlink for each process was most of
  # what a refused case cost.
  while read -r dir cwd; do cwd_of[${dir#/proc/}]=$cwd; done < <(
    find /proc/[0-9]*/cwd -maxdepth 0 -printf '%h %l\n' 2>/dev/null)
  while read -r pid sid stat args; do
    [[ $stat != Z* ]] || continue
    cwd=${cwd_of[$pid]-}
    if [[ $cwd == "$1" || $cwd == "$1"/* ]] || [ "$sid" = "${2-none}" ]; then echo "$pid $args"; fi
  done < <(ps -e -o pid=,sid=,stat=,args=)
}

# release_in REPO CASE ARGUMENT...: scripts/release ARGUMENT... in REPO, in
# a session of its own; its status is in $status, what it printed in
# $said. It fails CASE if the release left anything running.
release_in() {
  local repo=$1 case=$2 pid left
  shift 2
  (cd "$repo" && exec setsid bash scripts/release "$@") >"$scratch/said" 2>&1 </dev/null &
  pid=$!
  status=0
  wait "$pid" || status=$?
  said=$(cat "$scratch/said")
  left=$(left_in "$repo" "$pid")
  [ -z "$left" ] || { fail "$case: the release left running:"; echo "$left"; }
}

# refused CASE EXPECTED: the release failed, saying EXPECTED.
refused() {
  [ "$status" -ne 0 ] || fail "$1: the release went on and exited 0"
  [[ $said == *"$2"* ]] || fail "$1: the release did not say: $2; it said: $said"
}

# The repository: the source tree, committed and tagged as its release,
# and a commit after it whose table of targets, and README's Download
# table, hold native, x86_64-musl and windows alone, and whose CHANGELOG.md
# lists a change under Unreleased.
repo=$scratch/repo
mkdir "$repo"
tar -C "$top" --exclude=./.git --exclude='./build*' --exclude=./dist -cf - . | tar -C "$repo" -xf -
git -c init.defaultBranch=main -C "$repo" init -q
commit "$repo" release
git -C "$repo" tag "v$project_version"
sed -i -E '/^target /{/^target (native|x86_64-musl|windows) /!d}' "$repo/scripts/release"
awk '$0 == "## Download" { table = 1 } table && /^## Install/ { table = 0 }
  !table || !/^\| `/ || /_amd64\.deb|x86_64\.rpm|x86_64-linux\.tar\.gz|win64\.zip|VERSION\.tar\.gz|SHA256SUMS/' \
  "$top/README.md" >"$repo/README.md"
sed -i 's/^## \[Unreleased\]$/&\n\n### Fixed\n\n- A change after the release./' "$repo/CHANGELOG.md"
commit "$repo" "three targets"
version=$(development_version "$repo")

# The release, without the suites.
release_in "$repo" "the release" --no-tests
[ "$status" -eq 0 ] || fail "the release failed: $said"
expected=SHA256SUMS
for file in "sbpage-$version-1.x86_64.rpm" "sbpage-$version-win64.zip" "sbpage-$version-x86_64-linux.tar.gz" \
  "sbpage-$version.tar.gz" "sbpage_${version}_amd64.deb"; do
  expected+=" $file $file.cdx.json"
done
[ "$(cd "$repo/dist" && LC_ALL=C ls | tr '\n' ' ')" = "$expected " ] ||
  fail "the release made other files than $expected: $(ls "$repo/dist")"
(cd "$repo/dist" && sha256sum --quiet -c SHA256SUMS && [ "$(wc -l <SHA256SUMS)" -eq 10 ]) ||
  fail "SHA256SUMS is not the sums of the other files: $(cat "$repo/dist/SHA256SUMS")"
# Each target's output in one piece, under its name: what is printed
# between its heading and the next names its own tree, and no other's.
for name in native x86_64-musl windows; do
  part=$(awk -v name="$name" '/^==== / { on = $2 == name; next } on' <<<"$said")
  [ "$(grep -c -x "==== $name" <<<"$said")" = 1 ] || fail "the release's output has no one heading ==== $name"
  [[ $part == *"/build-$name/"* ]] || fail "the output of $name does not name its tree: $part"
  for other in native x86_64-musl windows; do
    [ "$other" = "$name" ] || [[ $part != *"/build-$other/"* ]] ||
      fail "the output of $name holds that of $other: $part"
  done
done

# The checks, on the packages the release made and on doctored ones,
# each put where the target leaves its packages.
mkdir "$scratch/made"
cp "$repo"/build-*/packages/*.* "$scratch/made/"
release_in "$repo" "the checks of the packages made" --check "$repo"/build-*/packages/*.*
[ "$status" -eq 0 ] || fail "the packages the release made failed its checks: $said"

# doctored CASE TARGET FILE EXPECTED: the package FILE of TARGET, put
# into its build-TARGET/packages/ as the case left it in $scratch/doctor,
# is refused by --check, saying EXPECTED, in which PATH stands for the
# file's path in the repository.
doctored() {
  local packages=$repo/build-$2/packages
  rm -f "$packages"/*.*
  mv "$scratch/doctor/$3" "$packages/"
  release_in "$repo" "$1" --check "$packages/$3"
  refused "$1" "${4//PATH/build-$2/packages/$3}"
  rm -rf "$scratch/doctor"
}
# unpacked FILE: $scratch/doctor, holding the package FILE as it was made,
# unpacked, and its folder $unpacked.
unpacked() {
  rm -rf "$scratch/doctor"
  mkdir "$scratch/doctor"
  case $1 in
    *.tar.gz) tar -xzf "$scratch/made/$1" -C "$scratch/doctor" && unpacked=$scratch/doctor/${1%.tar.gz} ;;
    *.deb) dpkg-deb -R "$scratch/made/$1" "$scratch/doctor/deb" && unpacked=$scratch/doctor/deb ;;
  esac
}
# packed FILE: the package FILE made again of $unpacked, as it now is.
packed() {
  case $1 in
    *.tar.gz) tar -czf "$scratch/doctor/$1" -C "$scratch/doctor" "${1%.tar.gz}" ;;
    *.deb) dpkg-deb --root-owner-group -b "$unpacked" "$scratch/doctor/$1" >/dev/null ;;
  esac
}

tarball=sbpage-$version-x86_64-linux.tar.gz
notice=share/doc/sbpage/LICENSE.musl
unpacked "$tarball" && rm "$unpacked/$notice" && packed "$tarball"
doctored "a static tarball its check refuses" x86_64-musl "$tarball" \
  "check-static-tarball: PATH: it lacks ${tarball%.tar.gz}/$notice, the notice of musl"
unpacked "$tarball" && cp "$scratch/made/$tarball" "$scratch/doctor/${tarball/x86_64/sparc64}"
doctored "a static tarball the table does not name" x86_64-musl "${tarball/x86_64/sparc64}" \
  "scripts/release: x86_64-musl: PATH: README.md's Download table names no such file"

deb=sbpage_${version}_amd64.deb
unpacked "$deb" && sed -i 's/^Priority: .*/Priority: extra/' "$unpacked/DEBIAN/control" && packed "$deb"
doctored "a .deb that lintian warns about" native "$deb" "scripts/release: native: PATH: lintian failed on it"
[[ $said == *"W: sbpage: priority-extra-is-replaced-by-priority-optional"* ]] ||
  fail "a .deb that lintian warns about: the release did not show lintian's warning: $said"

# Tagged commits: a tag that is not the version, and a release whose
# CHANGELOG.md still lists changes under Unreleased, are refused before
# any package is made, by the release and by a target alone.
# tag_refused CASE TAG EXPECTED ARGUMENT...: with HEAD tagged TAG, the
# release with ARGUMENT... is refused saying EXPECTED, and makes nothing.
tag_refused() {
  rm -rf "$repo"/build-*/packages "$repo/dist"
  git -C "$repo" tag -f "$2" >/dev/null
  release_in "$repo" "$1" "${@:4}"
  git -C "$repo" tag -d "$2" >/dev/null
  refused "$1" "scripts/release: the commit is tagged $2, but $3"
  ! ls -d "$repo"/build-*/packages "$repo"/dist/*.* 2>/dev/null || fail "$1: the release made packages"
}
tag_refused "a tag that is not the version" v9.9.9 "CMakeLists.txt says VERSION $project_version" --no-tests
tag_refused "a tag that only begins with the version" "v${project_version}0" \
  "CMakeLists.txt says VERSION $project_version" --no-tests
tag_refused "a tag that is not the version, one target" v9.9.9 "CMakeLists.txt says VERSION $project_version" \
  --no-tests --only x86_64-musl
tag_refused "a release with changes under Unreleased" "v$project_version" \
  "CHANGELOG.md's Unreleased section still lists changes" --no-tests
sed -i "s/^## \[$project_version\]/## [${project_version}0] - 2000-01-01\n\n### Fixed\n\n- A release to come.\n\n&/" \
  "$repo/CHANGELOG.md"
tag_refused "a release that CHANGELOG.md's newest entry is not" "v$project_version" \
  "the newest release in CHANGELOG.md is [${project_version}0]" --no-tests
git -C "$repo" checkout -q CHANGELOG.md

# A table that names a file no target made.
sed -i 's/^| `sbpage-VERSION-win64\.zip` .*/&\n| `sbpage-VERSION-win128.zip` | a Windows to come |/' "$repo/README.md"
commit "$repo" "a file to come"
release_in "$repo" "a file no target made" --no-tests
refused "a file no target made" "scripts/release: README.md's Download table names files that no target made: \
sbpage-$(development_version "$repo")-win128.zip"
[ ! -e "$repo/dist/SHA256SUMS" ] || fail "a file no target made: the release wrote SHA256SUMS"
git -C "$repo" reset -q --hard HEAD~1

# A package the table does not name: the target that made it fails.
sed -i '/x86_64\.rpm/d' "$repo/README.md"
release_in "$repo" "a package the table does not name" --no-tests --only native
refused "a package the table does not name" \
  "scripts/release: native: build-native/packages/sbpage-$version-1.x86_64.rpm: README.md's Download table names no such file"
git -C "$repo" checkout -q README.md

# A tree configured static, as a row may have been, builds a binary that
# is not for a row that is not.
cmake -S "$repo" -B "$repo/build-native" -G Ninja -DSBPAGE_STATIC=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$repo/build-native" --target sbpage >/dev/null
file "$repo/build-native/sbpage" | grep -q 'statically linked' ||
  fail "native made static: its binary is $(file -b "$repo/build-native/sbpage")"
release_in "$repo" "native made static, then not" --no-tests --only native
[ "$status" -eq 0 ] || fail "native made static, then not: the release failed: $said"
file "$repo/build-native/sbpage" | grep -q 'dynamically linked' ||
  fail "native made static, then not: its binary is $(file -b "$repo/build-native/sbpage")"

# A clone with no tree built: a malformed row, a row that contradicts
# itself or this machine, an unknown target and a folder the release
# can't be made in fail before anything is configured, naming the row and
# the column where there is one; so does a package that dpkg lacks,
# naming it alone. Each case is a change to scripts/release (or -), the
# arguments, and what the release must say.
clone=$scratch/clone
git clone -q "$repo" "$clone"
while IFS='|' read -r case change arguments expected; do
  [ "$change" = - ] || sed -i "$change" "$clone/scripts/release"
  # shellcheck disable=SC2086 # the arguments are words
  release_in "$clone" "$case" $arguments
  git -C "$clone" checkout -q scripts/release
  refused "$case" "scripts/release: $expected"
  ! ls -d "$clone"/build-* 2>/dev/null || fail "$case: the release configured a tree"
done <<'CASES'
a column missing|s/^\(target x86_64-musl *[^ ]*\) *yes/\1/|--no-tests --only native|the row x86_64-musl: its STATIC is TGZ, not yes or no
every column but the name missing|s/^target native .*/target native/|--no-tests --only native|the row native: its TOOLCHAIN is missing
STATIC neither yes nor no|s/^\(target x86_64-musl *[^ ]*\) *yes/\1 No/|--no-tests --only native|the row x86_64-musl: its STATIC is No, not yes or no
a generator CPack lacks|s/DEB,RPM/DEB,RPN/|--no-tests --only native|the row native: its GENERATORS name RPN, which CPack lacks
no such toolchain file|s/x86_64-linux-musl /x86_64-linux-mussl /|--no-tests --only native|the row x86_64-musl: its TOOLCHAIN is x86_64-linux-mussl, but there is no cmake/toolchains/x86_64-linux-mussl.cmake
no EMULATOR|s/^\(target native .*\) -$/\1/|--no-tests --only native|the row native: its EMULATOR is missing
an emulator not on the machine|s/ wine$/ wime/|--no-tests --only native windows|the row windows: its EMULATOR is 'wime', but no program wime is on PATH
STATIC yes on a glibc .deb row|s/^\(target native *-\) *no /\1 yes /|--no-tests --only native|the row native: its STATIC is yes, but its TOOLCHAIN - is not musl's
STATIC no on a musl row|s/^\(target x86_64-musl *[^ ]*\) *yes /\1 no /|--no-tests --only native|the row x86_64-musl: its STATIC is no, but its TOOLCHAIN x86_64-linux-musl is musl's
a static binary in a .deb|s/^\(target x86_64-musl .*\) TGZ /\1 DEB /|--no-tests --only native|the row x86_64-musl: its GENERATORS are DEB, but a static binary's one package is a TGZ
a TGZ of a binary that is not static|s/DEB,RPM/DEB,RPM,TGZ/|--no-tests --only native|the row native: its GENERATORS name TGZ, a static binary's package, but its TOOLCHAIN - is not musl's
a target the table does not have|-|--no-tests --only native sparc64|no target sparc64
CASES
mv "$clone" "$scratch/a clone"
release_in "$scratch/a clone" "a folder whose path holds a space" --no-tests --only native
refused "a folder whose path holds a space" \
  "scripts/release: the RPM can't be built in a folder whose path holds a space: $scratch/a clone"
! ls -d "$scratch/a clone"/build-* 2>/dev/null || fail "a folder whose path holds a space: the release configured a tree"
mv "$scratch/a clone" "$clone"
sed -i "s/musl-dev,musl-tools /musl-dev,musl-tools,sbpage-lacks-this,libc6:$(dpkg --print-architecture)/" \
  "$clone/scripts/release"
release_in "$clone" "a package dpkg lacks" --no-tests --only native x86_64-musl
git -C "$clone" checkout -q scripts/release
refused "a package dpkg lacks" "scripts/release: dpkg lacks what native x86_64-musl need: sbpage-lacks-this (sudo"
! ls -d "$clone"/build-* 2>/dev/null || fail "a package dpkg lacks: the release configured a tree"

# A target that fails while the one beside it is still being made, with
# its suite: the release stops, naming the one that failed, whose output
# it prints whole, and ends the other before it packages anything.
echo 'string(APPEND CMAKE_CXX_FLAGS_INIT " -fno-such-option")' >>"$clone/cmake/toolchains/x86_64-linux-musl.cmake"
release_in "$clone" "a failed target" --only native x86_64-musl
git -C "$clone" checkout -q cmake/toolchains/x86_64-linux-musl.cmake
refused "a failed target" "scripts/release: x86_64-musl failed: its output is above"
[[ $(awk '/^==== / { on = $2 == "x86_64-musl"; next } on' <<<"$said") == *-fno-such-option* ]] ||
  fail "a failed target: its output is not under its name: $said"
[ ! -e "$clone/build-native/packages" ] || fail "a failed target: native went on to its packages"

# Interrupted as Ctrl-C interrupts it, signalling its process group, while
# it builds native's tests: it fails, and leaves nothing running.
rm -rf "$clone"/build-*
(cd "$clone" && exec setsid bash scripts/release --only native x86_64-musl) >"$scratch/interrupted.log" 2>&1 &
interrupted=$!
# Until native's tree has finished two steps of its build, a line each in
# .ninja_log after its heading, or the release has ended: tail follows the
# file from when it is made, and the wait is head's, which ends at the
# third line (tail, left behind, ends at its next write or with the
# release).
timeout 60 head -n 3 < <(tail -F -n +1 --pid="$interrupted" "$clone/build-native/.ninja_log" 2>/dev/null) >/dev/null || true
kill -INT -- "-$interrupted" || fail "interrupted: the release had ended before it was interrupted"
status=0
wait "$interrupted" || status=$?
[ "$status" -ne 0 ] || fail "interrupted: the release exited 0: $(cat "$scratch/interrupted.log")"
left=$(left_in "$clone" "$interrupted")
[ -z "$left" ] || { fail "interrupted: the release left running:"; echo "$left"; }
[ ! -e "$clone/build-native/packages" ] || fail "interrupted: native went on to its packages"

[ "$failures" -eq 0 ]
