#!/usr/bin/env bash
# The check that cpack runs on every package of a static or Windows build
# (cmake/CheckNotices.cmake), on the map of a real static link of this
# machine, with its C library from Debian's libc6-dev: it must refuse a
# package without that package's copyright file, or with one that differs
# in a byte, and one whose binary took code from a file that no package
# installs; and pass a package that holds the notice, under any name.
# Usage: notices_test.sh CMAKE SOURCE_DIR CXX
set -euo pipefail
source "$(dirname "$0")/../tests/missing_program.sh"
cmake=$1 top=$2 cxx=$3
dpkg_query=$(command -v dpkg-query) || missing_program "dpkg-query is not installed: the check of the notices was not run"
notice=/usr/share/doc/libc6-dev/copyright
[ -f "$notice" ] || missing_program "libc6-dev is not installed: there is no static C library to link"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
echo 'int main() { return 0; }' >main.cpp
echo 'int extra() { return 1; }' >extra.cpp
"$cxx" -c main.cpp extra.cpp
"$cxx" -static -Wl,-Map=own.map -o program main.o
"$cxx" -static -Wl,-Map=extra.map -o program "$scratch/extra.o" main.o
runtime=$(dirname "$("$cxx" -print-libgcc-file-name)")

failures=0
fail() { echo "$*"; failures=$((failures + 1)); }
# check CASE MAP EXPECTED FILE=CONTENT...: runs the check on a package
# holding the binary and each FILE, copied from CONTENT (a path) or
# written from it; EXPECTED is "passes" or a text its failure must say.
check() {
  local case=$1 map=$2 expected=$3 said status=0
  shift 3
  rm -rf package
  mkdir -p package/bin
  cp program package/bin/
  for file in "$@"; do
    if [ -f "${file#*=}" ]; then cp "${file#*=}" "package/${file%%=*}"; else printf '%s' "${file#*=}" >"package/${file%%=*}"; fi
  done
  said=$("$cmake" -DMAP="$scratch/$map" -DCONTENTS="$scratch/package" -DRUNTIME="$runtime" \
    -DDPKG_QUERY="$dpkg_query" -P "$top/cmake/CheckNotices.cmake" 2>&1) || status=$?
  if [ "$expected" = passes ]; then
    [ "$status" -eq 0 ] || fail "$case: the check failed: $said"
    [[ $said == *"carries the notice of each library its binary links: libc6-dev:"* ]] ||
      fail "$case: the check did not name libc6-dev: $said"
  else
    [ "$status" -ne 0 ] || fail "$case: the check passed: $said"
    [[ $(tr -s ' \n' ' ' <<<"$said") == *"$expected"* ]] || fail "$case: the check did not say \"$expected\": $said"
  fi
}

check "no notice" own.map "lacks the notice of a library that the link copied into its binary: libc6-dev:" \
  LICENSE="the tool's own"
check "a notice that differs" own.map "'s $notice, for /" LICENSE.glibc="$(cat "$notice") "
check "the notice" own.map passes LICENSE="the tool's own" LICENSE.glibc="$notice"
check "the notice, under another name" own.map passes copyright="$notice"
check "an object of no package" extra.map "the link took code from $scratch/extra.o, which no Debian package installs" \
  LICENSE.glibc="$notice"

[ "$failures" -eq 0 ]
