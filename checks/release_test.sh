#!/usr/bin/env bash
# scripts/release, run in a scratch clone of the files it reads, with
# stand-ins for cmake, ctest and cpack that write down every call, fail
# the one a case names and hold another one: it must stop at the first
# failure in either mode, ending the other lane, leave no lane running when
# it is interrupted, make the source tarball before any target, print each
# target's output in one piece, run each lane's suites in a tree of the
# lane's own, build no suite and only what it packages without the suites,
# build only the target that CONTRIBUTING's cross-target block names,
# refuse a file that README's Download table does not name and a release
# that lacks a file the table names, and refuse a tagged commit whose tag,
# CMakeLists.txt version and newest CHANGELOG entry disagree; with
# stand-ins for dpkg and apt-get, --install must install what dpkg lacks
# and nothing else. Then its checks of a package, run with --check on a
# real static tarball and a real Windows zip, made once, and on doctored
# ones: a tarball or a zip without the notice of the C library linked into
# it, or with another, an sbpage.exe whose manifest lacks a setting, and a
# file the table does not name.
# Usage: release_test.sh SOURCE_DIR
set -euo pipefail
top=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/missing_program.sh"
for program in git unzip zip x86_64-w64-mingw32-g++-posix; do
  command -v "$program" >/dev/null || missing_program "$program is not installed: the release script was not run"
done
[ -f /usr/share/doc/musl-dev/copyright ] ||
  missing_program "musl-dev is not installed: no static tarball was made to check"
real_cmake=$(command -v cmake)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
# The stand-in: cmake -E is the real one (the script hashes with it);
# anything else is printed and written to calls.log and, where it matches
# $FAIL_ON, fails; where it matches $HOLD_ON, it waits a minute, its pid in
# held.pids, for the release to end it; where it matches $SLOW_ON, it
# takes half a second, time for the other lane to take the next target.
# As the real ones would, a configure leaves a cache naming the version of
# CMakeLists.txt, the source tarball target writes git's archive into
# dist/, and, where $PACKAGES is set, a package step leaves a package named
# for its target. The version is looked up only by those two, since the
# release makes hundreds of calls.
cat >"$scratch/bin/cmake" <<STANDIN
#!/usr/bin/env bash
[ "\$1" != -E ] || exec "$real_cmake" "\$@"
echo "\${0##*/} \$*"
echo "\${0##*/} \$*" >>"$scratch/calls.log"
if [ -n "\${FAIL_ON-}" ] && [[ "\${0##*/} \$*" == \$FAIL_ON ]]; then exit 1; fi
if [ -n "\${SLOW_ON-}" ] && [[ "\${0##*/} \$*" == \$SLOW_ON ]]; then sleep 0.5; fi
if [ -n "\${HOLD_ON-}" ] && [[ "\${0##*/} \$*" == \$HOLD_ON ]]; then
  echo \$\$ >>"$scratch/held.pids"
  exec sleep 60
fi
versions() {
  project_version=\$(sed -n 's/^  VERSION \([0-9.]*\)\$/\1/p' CMakeLists.txt)
  version=\$project_version
  [ "\$(git describe --tags --match 'v*' HEAD 2>/dev/null)" = "v\$version" ] ||
    version=\$version+dev.g\$(git rev-parse HEAD | cut -c1-12)
}
if [[ "\${0##*/} \$*" =~ ^cmake\ -S\ \.\ -B\ ([^ ]+) ]]; then
  versions
  mkdir -p "\${BASH_REMATCH[1]}"
  printf '%s\n' "CMAKE_PROJECT_VERSION:STATIC=\$project_version" "SBPAGE_VERSION:INTERNAL=\$version" \
    >"\${BASH_REMATCH[1]}/CMakeCache.txt"
fi
if [ "\$*" = "--build build-native --target dist_source" ]; then
  versions
  git archive --prefix="sbpage-\$version/" HEAD | gzip -n >"dist/sbpage-\$version.tar.gz"
fi
if [ -n "\${PACKAGES-}" ] && [[ "\${0##*/} \$*" =~ ^cpack\ --config\ build-([^/]+)/.*\ -B\ ([^ ]+)\$ ]]; then
  mkdir -p "\${BASH_REMATCH[2]}" && touch "\${BASH_REMATCH[2]}/\${BASH_REMATCH[1]}.pkg"
fi
STANDIN
chmod +x "$scratch/bin/cmake"
ln -s cmake "$scratch/bin/cpack"
ln -s cmake "$scratch/bin/ctest"

# The targets, as the script's usage names them.
targets=$({ bash "$top/scripts/release" --only 2>&1 || true; } | sed -n 's/^targets: //p')
[ -n "$targets" ] || { echo "scripts/release's usage names no targets"; exit 1; }

# release_in VERSION CHANGELOG_ENTRY TAG [ARGUMENT...]: runs the release in
# a new repository whose CMakeLists.txt says VERSION, whose newest
# CHANGELOG entry is CHANGELOG_ENTRY, below an Unreleased section that
# lists $UNRELEASED, whose commit carries TAG (none if empty), and whose README's Download table names the package of every
# target in $targets and the source; its status is in $status, what it
# said in $said.
release_in() {
  local repo=$scratch/repo name
  rm -rf "$repo" "$scratch/calls.log" "$scratch/held.pids"
  mkdir -p "$repo/scripts"
  cp "$top/scripts/release" "$repo/scripts/"
  sed "s/^  VERSION [0-9.]*\$/  VERSION $1/" "$top/CMakeLists.txt" >"$repo/CMakeLists.txt"
  printf '# Changelog\n\n## [Unreleased]\n\n%s## [%s] - 2026-12-22\n\n## [0.9.0] - 2026-01-01\n' \
    "${UNRELEASED:+$UNRELEASED$'\n\n'}" "$2" >"$repo/CHANGELOG.md"
  {
    printf '# sbpage\n\n## Download\n\n| file | for |\n|---|---|\n'
    for name in $table; do printf '| `%s.pkg` | %s |\n' "$name" "$name"; done
    printf '| `sbpage-VERSION.tar.gz` | the source |\n| `SHA256SUMS` | the sums |\n\n## Install\n'
  } >"$repo/README.md"
  git -C "$repo" init -q
  git -C "$repo" add .
  git -C "$repo" -c user.name=test -c user.email=test@example.invalid commit -q -m release
  if [ -n "$3" ]; then git -C "$repo" tag "$3"; fi
  status=0
  said=$(cd "$repo" && PATH="$scratch/bin:$PATH" bash scripts/release "${@:4}" 2>&1) || status=$?
  touch "$scratch/calls.log"
}
table=$targets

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

# names_tree LINE NAME...: LINE, a call, names the tree build-NAME/ or NAME/
# of one of the NAMEs.
names_tree() {
  local line=$1 name
  shift
  for name in "$@"; do
    [[ $line =~ (^|[ /=])$name([ /]|$) ]] && return 0
  done
  return 1
}

# held_ended CASE: every call held by $HOLD_ON has been ended, by the time
# the release has.
held_ended() {
  local pid tries
  [ -e "$scratch/held.pids" ] || return 0
  while read -r pid; do
    for ((tries = 0; tries < 50; tries++)); do
      kill -0 "$pid" 2>/dev/null && [ "$(ps -o stat= -p "$pid")" != Z ] || continue 2
      sleep 0.1
    done
    fail "$1: the release left a call of a lane running"
    kill "$pid"
  done <"$scratch/held.pids"
}

# stops_in_lane CASE TARGET PATTERN [ARGUMENT...]: a release in which TARGET
# fails at the call PATTERN names (or just after it), while the target
# before it in the table, in the other lane, is held in its build. It
# failed naming TARGET and wrote no SHA256SUMS; after the failure, no call
# named TARGET, the suite tree it failed in, or any target after it in the
# table; and the held target was ended, the call it was held in too.
# Whether the held target had come that far, or had begun at all, when
# TARGET failed, depends on the lanes' pace; none of these does.
stops_in_lane() {
  local case=$1 target=$2 pattern=$3 held line failed='' tree=''
  local -a later after=()
  held=$(tr ' ' '\n' <<<"$targets" | grep -B 1 -x "$target" | head -n 1)
  mapfile -t later < <(tr ' ' '\n' <<<"$targets" | sed -n "/^$target\$/,\$p")
  HOLD_ON="cmake --build build-$held" release_in 1.0.0 1.0.0 '' "${@:4}"
  [ "$status" -ne 0 ] || fail "$case: the release went on past a failure and exited 0"
  [ ! -e "$scratch/repo/dist/SHA256SUMS" ] || fail "$case: a failed release wrote SHA256SUMS"
  [[ $said == *"scripts/release: $target failed"* ]] || fail "$case: it did not say that $target failed: $said"
  while IFS= read -r line; do
    # shellcheck disable=SC2053 # the pattern is a glob
    if [ -n "$failed" ]; then after+=("$line"); elif [[ $line == $pattern ]]; then failed=$line; fi
  done <"$scratch/calls.log"
  [ -n "$failed" ] || { fail "$case: no call was $pattern:"; cat "$scratch/calls.log"; return; }
  [[ $failed =~ -B\ (build-suite[^ ]*) ]] && tree=${BASH_REMATCH[1]}
  for line in "${after[@]}"; do
    if names_tree "$line" "${later[@]/#/build-}" $tree; then
      fail "$case: after $target failed, the release went on: $line"
    fi
  done
  grep -A 100 -x -F "cmake --build build-$held" "$scratch/calls.log" | tail -n +2 | grep -e "build-${held}[ /]" &&
    fail "$case: $held went on after it was held"
  held_ended "$case"
}

# Without the suites, a target that fails halfway down the table.
export FAIL_ON='cmake --build build-i386'
stops_in_lane "--no-tests, failed target" i386 "$FAIL_ON" --no-tests
# With them, a suite that fails, and a build before it.
FAIL_ON='cmake -S tests -B build-suite* -DSBPAGE_TEST_BINARY=*/build-armhf/sbpage *'
stops_in_lane "a failed suite" armhf "$FAIL_ON"
FAIL_ON='cmake --build build-native --target dist_source'
release_in 1.0.0 1.0.0 '' --no-tests
expect_stop "a failed source tarball" "$FAIL_ON"
FAIL_ON=''

# A whole run without the suites: every row packaged, no test built or run.
export PACKAGES=1
release_in 1.0.0 1.0.0 '' --no-tests
[ "$status" -eq 0 ] || fail "--no-tests: the release failed: $said"
if grep -e '^ctest' -e ' -S tests ' "$scratch/calls.log"; then fail "--no-tests: the release ran a suite"; fi
grep '^cmake -S' "$scratch/calls.log" | grep -v -e '-DBUILD_TESTING=OFF' &&
  fail "--no-tests: a tree was configured with its tests"
for name in $targets; do
  grep -q "^[0-9a-f]*  $name.pkg\$" "$scratch/repo/dist/SHA256SUMS" ||
    fail "--no-tests: $name's package is not in SHA256SUMS"
done
# An untagged commit's source tarball is named for a development version
# of that commit; the tagged commit's, below, for the release.
commit=$(git -C "$scratch/repo" rev-parse HEAD | cut -c1-12)
grep -q "^[0-9a-f]*  sbpage-1.0.0+dev.g$commit.tar.gz\$" "$scratch/repo/dist/SHA256SUMS" ||
  fail "an untagged commit's source tarball is not sbpage-1.0.0+dev.g$commit.tar.gz: $(cat "$scratch/repo/dist/SHA256SUMS")"
# The source tarball before any target's build, so that a checkout that
# differs from its commit is refused before the builds.
awk '/--target dist_source/ { source = NR } /^cmake --build build-[^ ]*$/ && !first { first = NR }
  END { exit !(source && source < first) }' "$scratch/calls.log" ||
  { fail "--no-tests: a target was built before the source tarball:"; cat "$scratch/calls.log"; }
# Each target's output in one piece, under a heading of its name: every
# call printed below the heading is one of that target.
for name in $targets; do
  [ "$(grep -c -x "==== $name" <<<"$said")" = 1 ] ||
    fail "--no-tests: the output has no one heading ==== $name"
done
awk '/^==== / { name = $2; next } name != "" && /^(cmake|cpack|ctest) / && $0 !~ ("[ /]build-" name "([ /]|$)")' \
  <<<"$said" | grep . && fail "--no-tests: a target's output holds the calls above, of another target"

# Interrupted as a Ctrl-C at the terminal does, which signals the
# release's process group, while both lanes are held in the Windows builds:
# it fails, leaving no lane running. Perl gives the release back the
# default SIGINT, which a shell ignores in what it starts in the background.
release_in 1.0.0 1.0.0 '' --no-tests
rm -rf "$scratch/repo/dist" "$scratch/calls.log"
set -m
(cd "$scratch/repo" && HOLD_ON='cmake --build build-win*' PATH="$scratch/bin:$PATH" \
  exec perl -e '$SIG{INT} = "DEFAULT"; exec @ARGV' bash scripts/release --no-tests) >/dev/null 2>&1 &
release=$!
set +m
for ((tries = 0; tries < 300; tries++)); do
  [ "$(cat "$scratch/held.pids" 2>/dev/null | wc -l)" -lt 2 ] || break
  sleep 0.1
done
kill -INT -- "-$release"
status=0
wait "$release" || status=$?
[ "$status" -ne 0 ] || fail "interrupted: the release exited 0"
held_ended "interrupted"
[ ! -e "$scratch/repo/dist/SHA256SUMS" ] || fail "interrupted: the release wrote SHA256SUMS"


# A target that makes a file the Download table does not name stops the
# release at its package step; a table that names a file the release did
# not make fails it at the end.
table=${targets/riscv64/}
stops_in_lane "a file the table does not name" riscv64 'cpack --config build-riscv64/*' --no-tests
[[ $said == *"scripts/release: riscv64: build-riscv64/packages/riscv64.pkg: README.md's Download table names no such file"* ]] ||
  fail "a file the table does not name: said $said"
table="$targets ppc64le"
release_in 1.0.0 1.0.0 '' --no-tests
if [ "$status" -eq 0 ] || [ -e "$scratch/repo/dist/SHA256SUMS" ]; then
  fail "a file the table names and no target made: the release wrote SHA256SUMS"
fi
[[ $said == *"names files that no target made: ppc64le.pkg"* ]] ||
  fail "a file the table names and no target made: said $said"
table=$targets

# CONTRIBUTING's block for one target: it builds, proves and packages that
# one alone, and makes no dist/. Its stand-in package would fail the checks.
release_in 1.0.0 1.0.0 '' --no-tests
block=$(bash "$top/tests/doc_block.sh" "$top/CONTRIBUTING.md" cross-target)
rm -rf "$scratch/repo/dist" "$scratch/calls.log"
(cd "$scratch/repo" && PATH="$scratch/bin:$PATH" PACKAGES='' bash -euo pipefail -c "$block") >/dev/null 2>&1 ||
  fail "CONTRIBUTING's block for one target failed: $block"
touch "$scratch/calls.log"
target=$(grep -o -e '--only [a-z0-9_-]*' <<<"$block") target=${target#--only }
grep -v -e " build-$target " -e " build-$target/" -e " build-$target\$" -e " build-suite-1" "$scratch/calls.log" &&
  fail "the block for $target built more than it"
grep -q "^cmake -S tests -B build-suite-1 .*-DSBPAGE_TEST_BINARY=$scratch/repo/build-$target/sbpage " "$scratch/calls.log" &&
  grep -q "^ctest --test-dir build-suite-1 " "$scratch/calls.log" || fail "the block for $target ran no suite of it"
grep -q "^cpack --config build-$target/" "$scratch/calls.log" || fail "the block for $target packaged nothing"
[ ! -e "$scratch/repo/dist" ] || fail "the block for $target made dist/"

# Several targets, with their suites: in two lanes, each running the
# suites of its targets in a tree of its own, each target's suite once.
PACKAGES='' SLOW_ON='cmake --build build-arm64' release_in 1.0.0 1.0.0 '' --only arm64 armhf i386 riscv64 windows
[ "$status" -eq 0 ] || fail "--only, several targets: the release failed: $said"
suites=$(sed -n 's|^cmake -S tests -B \([^ ]*\) .*-DSBPAGE_TEST_BINARY=[^ ]*/build-\([^/]*\)/sbpage.*|\2 \1|p' \
  "$scratch/calls.log" | LC_ALL=C sort)
[ "$(cut -d ' ' -f 1 <<<"$suites" | tr '\n' ' ')" = "arm64 armhf i386 riscv64 windows " ] ||
  fail "--only, several targets: not each target's suite once: $suites"
[ "$(cut -d ' ' -f 2 <<<"$suites" | sort -u | wc -l)" = 2 ] ||
  fail "--only, several targets: the suites did not run in two trees: $suites"
[ ! -e "$scratch/repo/dist" ] || fail "--only, several targets: it made dist/"

# Tagged commits: the tag, the version and the newest CHANGELOG entry; a
# refusal comes before any build.
release_in 1.0.0 1.0.0 v1.0.0 --no-tests
[ "$status" -eq 0 ] || fail "a tag that agrees was refused: $said"
grep -q "^[0-9a-f]*  sbpage-1.0.0.tar.gz\$" "$scratch/repo/dist/SHA256SUMS" ||
  fail "the release's source tarball is not sbpage-1.0.0.tar.gz: $(cat "$scratch/repo/dist/SHA256SUMS")"
UNRELEASED='### Added' release_in 1.0.0 1.0.0 v1.0.0 --no-tests
if [ "$status" -eq 0 ] || grep -v '^cmake -S \. -B build-native ' "$scratch/calls.log"; then
  fail "a tagged commit whose CHANGELOG.md lists unreleased changes went on"
fi
[[ $said == *"scripts/release: the commit is tagged v1.0.0, but CHANGELOG.md's Unreleased section still lists changes"* ]] ||
  fail "(unreleased changes) said: $said"
# One target alone is refused as the release is, before its build.
release_in 1.0.1 1.0.0 v1.0.1 --no-tests --only native
if [ "$status" -eq 0 ] || grep -v '^cmake -S \. -B build-native ' "$scratch/calls.log"; then
  fail "--only native on a commit tagged v1.0.1 of VERSION 1.0.1, whose CHANGELOG names 1.0.0, went on"
fi
for case in "1.0.0 1.0.0 v1.0.1" "1.0.1 1.0.0 v1.0.1" "1.0.0 1.1.0 v1.0.0"; do
  # shellcheck disable=SC2086 # the case is three words
  release_in $case --no-tests
  if [ "$status" -eq 0 ] || grep -v '^cmake -S \. -B build-native ' "$scratch/calls.log"; then
    fail "version, CHANGELOG and tag ($case) disagree, but the release went on"
  fi
  [[ $said == *"scripts/release: the commit is tagged v1.0."* ]] || fail "($case) said: $said"
done

# --install, with stand-ins for dpkg, dpkg-query and apt-get: it installs
# what dpkg lacks of the lists and of the rows named, adding the
# architecture of that alone, and on a machine that has it all, asks apt
# for nothing. A name without an architecture is this machine's, or one of
# a package for all architectures.
mkdir "$scratch/apt-bin"
for program in dpkg dpkg-query apt-get; do
  cat >"$scratch/apt-bin/$program" <<STANDIN
#!/usr/bin/env bash
case "$program \$*" in
  "dpkg --print-architecture") echo amd64 ;;
  dpkg-query*) cat "$scratch/installed" ;;
  *) echo "$program \$*" >>"$scratch/apt.log" ;;
esac
STANDIN
  chmod +x "$scratch/apt-bin/$program"
done
# install_with INSTALLED: --install win32 on a machine whose dpkg-query
# lists INSTALLED; the calls it made are in $scratch/apt.log.
install_with() {
  printf '%s' "$1" >"$scratch/installed"
  rm -f "$scratch/apt.log"
  (cd "$scratch/repo" && PATH="$scratch/apt-bin:$PATH" bash scripts/release --install win32) ||
    fail "--install win32 failed"
  touch "$scratch/apt.log"
}
install_with ''
read -ra wanted < <(sed -n 's/^apt-get install -y -qq --no-install-recommends //p' "$scratch/apt.log")
[[ " ${wanted[*]} " == *" wine32:i386 "* && " ${wanted[*]} " == *" libgtest-dev "* ]] ||
  fail "--install win32 on a bare machine installed neither the row's wine32:i386 nor the suite's libgtest-dev: ${wanted[*]}"
[ "$(grep -c '^dpkg --add-architecture' "$scratch/apt.log")" = 1 ] && grep -qx 'dpkg --add-architecture i386' "$scratch/apt.log" ||
  fail "--install win32 added other architectures than i386: $(cat "$scratch/apt.log")"
all=$(for package in "${wanted[@]}"; do
  case $package in
    *:*) echo "installed $package" ;;
    libgtest-dev) echo "installed $package:all" ;;
    *) echo "installed $package:amd64" ;;
  esac
done)
install_with "$all"$'\n'"config-files sbpage:amd64"$'\n'
[ ! -s "$scratch/apt.log" ] || fail "--install win32 with every package installed called: $(cat "$scratch/apt.log")"
install_with "$(grep -v -x -e 'installed wine32:i386' -e 'installed g++:amd64' <<<"$all")"$'\n'"installed g++:i386"$'\n'
diff "$scratch/apt.log" - <<<$'dpkg --add-architecture i386\napt-get update -qq\napt-get install -y -qq --no-install-recommends g++ wine32:i386' >&2 ||
  fail "--install win32 without wine32:i386 and g++ (>) called the above (<)"

# The checks of a package. A real static tarball, made once without its
# suite from a copy of what its build reads (the tree may be a checkout or
# an unpacked source tarball, with build trees inside), passes them; each
# doctored package below is refused, naming its target, its file and what
# is wrong.
tree=$scratch/tree
mkdir "$tree"
for entry in CHANGELOG.md CMakeLists.txt LICENSE README.md cmake completion man packaging scripts src tests windows; do
  cp -R "$top/$entry" "$tree/"
done
(cd "$tree" && bash scripts/release --no-tests --only x86_64-musl windows) >"$scratch/build.log" 2>&1 ||
  { cat "$scratch/build.log"; fail "the static tarball of x86_64-musl or the zip of windows was not made"; exit 1; }
version=$(sed -n 's/^SBPAGE_VERSION:INTERNAL=//p' "$tree/build-x86_64-musl/CMakeCache.txt")
packages=$tree/build-x86_64-musl/packages
tarball=sbpage-$version-x86_64-linux.tar.gz
said=$(cd "$tree" && bash scripts/release --check "$packages/$tarball" 2>&1) ||
  fail "the static tarball that the release made failed its checks: $said"
mv "$packages/$tarball" "$scratch/"
tar -xzf "$scratch/$tarball" -C "$scratch"
folder=${tarball%.tar.gz}

zip_folder=sbpage-$version-win64
said=$(cd "$tree" && bash scripts/release --check "$tree/build-windows/packages/$zip_folder.zip" 2>&1) ||
  fail "the zip that the release made failed its checks: $said"
unzip -q -d "$scratch" "$tree/build-windows/packages/$zip_folder.zip"

# doctored CASE FILE EXPECTED: the package FILE, as the case left it, is
# refused with a message that holds EXPECTED.
doctored() {
  local said
  if said=$(cd "$tree" && bash scripts/release --check "$2" 2>&1); then
    fail "$1: the checks passed it"
  elif [[ $said != *"$3"* ]]; then
    fail "$1: the checks refused it, but said: $said"
  fi
}
# retar FILE: the tarball FILE of the unpacked folder, as it now is.
retar() { tar -czf "$1" -C "$scratch" "$folder"; }
# rezip: the zip of the unpacked Windows folder, as it now is.
rezip() {
  rm -f "$tree/build-windows/packages/$zip_folder.zip"
  (cd "$scratch" && zip -qrD "$tree/build-windows/packages/$zip_folder.zip" "$zip_folder")
}
notice=$folder/share/doc/sbpage/LICENSE.musl

rm "$scratch/$notice"
retar "$packages/$tarball"
doctored "a static tarball without musl's notice" "$packages/$tarball" \
  "x86_64-musl: build-x86_64-musl/packages/$tarball: it lacks $notice, the notice of musl"
echo "another licence" >"$scratch/$notice"
retar "$packages/$tarball"
doctored "a static tarball with another notice" "$packages/$tarball" \
  "x86_64-musl: build-x86_64-musl/packages/$tarball: its $notice is not the notice of the musl"
cp /usr/share/doc/musl-dev/copyright "$scratch/$notice"
rm "$packages/$tarball"
retar "$packages/${tarball/x86_64/sparc64}"
doctored "a file the table does not name" "$packages/${tarball/x86_64/sparc64}" \
  "x86_64-musl: build-x86_64-musl/packages/${tarball/x86_64/sparc64}: README.md's Download table names no such file"
rm "$scratch/$zip_folder/LICENSE.mingw-w64"
rezip
doctored "a zip without MinGW-w64's notice" "$tree/build-windows/packages/$zip_folder.zip" \
  "windows: build-windows/packages/$zip_folder.zip: it lacks $zip_folder/LICENSE.mingw-w64, the notice of mingw-w64"
echo "another licence" >"$scratch/$zip_folder/LICENSE.mingw-w64"
rezip
doctored "a zip with another notice" "$tree/build-windows/packages/$zip_folder.zip" \
  "windows: build-windows/packages/$zip_folder.zip: its $zip_folder/LICENSE.mingw-w64 is not the notice"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$scratch/$zip_folder/LICENSE.mingw-w64"
# Each setting, renamed in the manifest inside sbpage.exe to a name of the
# same length that Windows does not know, so that the rest of the file
# stays as the link left it.
exe=$scratch/$zip_folder/sbpage.exe
cp "$exe" "$scratch/sbpage.exe"
for setting in activeCodePage longPathAware; do
  SETTING=$setting perl -0777 -pi -e 's/$ENV{SETTING}/substr($ENV{SETTING}, 0, -1) . "_"/ge' "$exe"
  rezip
  doctored "an sbpage.exe whose manifest lacks $setting" "$tree/build-windows/packages/$zip_folder.zip" \
    "windows: build-windows/packages/$zip_folder.zip: the manifest of its sbpage.exe lacks <$setting "
  cp "$scratch/sbpage.exe" "$exe"
done

[ "$failures" -eq 0 ]
