#!/usr/bin/env bash
# Interrupts a real run of the Windows suite in its middle, once as a
# terminal's Ctrl-C does (SIGINT to ctest's process group) and once as a
# kill of ctest alone does (SIGTERM), and checks that every process of the
# run then goes, Wine's server and the Windows programs it keeps included:
# the fixture's cleanup never runs, so the server must end by itself once
# its last program has. It builds the win64 sbpage.exe for the run.
# Usage: wine_interrupt_test.sh SOURCE_DIR CMAKE
set -euo pipefail
source=$1 cmake=$2 ctest=$(dirname "$2")/ctest
source "$source/tests/missing_program.sh"

command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
  missing_program "MinGW-w64 for x86-64 (g++-mingw-w64-x86-64-posix) is not installed: no interrupted Windows suite was checked"
[ -x /usr/lib/wine/wine64 ] || command -v wine64 >/dev/null ||
  missing_program "Wine's 64-bit loader (wine64) is not installed: no interrupted Windows suite was checked"

scratch=$(mktemp -d)
# The processes of the run: all of them have the scratch folder in their
# environment (the prefix, the home and the temporary folder are in it),
# and nothing else here has. One grep reads every environment: one for
# each process, every second of the wait, was much of this check's cost.
of_the_run() {
  grep -lzF -- "$scratch" /proc/[0-9]*/environ 2>/dev/null | sed 's|^/proc/\([0-9]*\)/environ$|\1|' || true
}
cleanup() {
  local pid
  for pid in $(of_the_run); do kill -KILL "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

"$cmake" -S "$source" -B "$scratch/exe" -G Ninja -DBUILD_TESTING=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$source/cmake/toolchains/x86_64-w64-mingw32.cmake" >"$scratch/exe.log" 2>&1 &&
  "$cmake" --build "$scratch/exe" >>"$scratch/exe.log" 2>&1 || { cat "$scratch/exe.log"; exit 1; }
"$cmake" -S "$source/tests" -B "$scratch/suite" -G Ninja -DSBPAGE_TEST_BINARY="$scratch/exe/sbpage.exe" \
  -DSBPAGE_TEST_EMULATOR=wine -DSBPAGE_TEST_COMPLETION= -DSBPAGE_REQUIRE_TOOLS=ON >"$scratch/suite.log" 2>&1 &&
  "$cmake" --build "$scratch/suite" >>"$scratch/suite.log" 2>&1 || { cat "$scratch/suite.log"; exit 1; }
mkdir "$scratch/tmp"

# interrupted SIGNAL WHOM: runs the suite, in a session of its own, as a
# terminal runs a command; once the server is up and tests of the binary
# are done, sends SIGNAL to ctest's process group or to ctest alone; then
# waits for every process of the run to end.
interrupted() {
  local signal=$1 whom=$2 log=$scratch/ctest-$1.log pid waited left started
  # A shell runs a command in the background with SIGINT ignored; a
  # terminal's command has it as the system gives it.
  TMPDIR=$scratch/tmp env --default-signal=INT setsid "$ctest" --test-dir "$scratch/suite" -j8 >"$log" 2>&1 &
  pid=$!
  # Until ctest has passed 10 tests, or has ended, for 150 s at most: tail
  # follows the log until ctest ends, and the wait is grep's, which ends at
  # the 10th (tail, left behind, ends at its next write or with ctest).
  # What grep finds is kept: with its output on /dev/null, GNU grep 3.8
  # reads on to the end of its input.
  timeout 150 grep -m 10 ' Passed ' < <(tail -n +1 -F --pid="$pid" "$log" 2>/dev/null) >"$log.passed" || true
  kill -0 "$pid" 2>/dev/null || { cat "$log"; echo "the suite ended before it was interrupted"; exit 1; }
  grep -q 'wine_start .* Passed' "$log" || { cat "$log"; echo "wine_start did not pass in 150 s"; exit 1; }
  # A test's process may end between the listing and the read, which
  # fails cat but not the search.
  { cat $(of_the_run | sed 's|.*|/proc/&/comm|') /dev/null 2>/dev/null || true; } | grep -qx 'wineserver.*' ||
    { echo "no Wine server of the run was up to outlive its interruption"; exit 1; }
  case $whom in
    group) kill -"$signal" -- -"$pid" ;;
    ctest) kill -"$signal" "$pid" ;;
  esac
  wait "$pid" || true
  ! grep -q 'tests passed' "$log" || { cat "$log"; echo "the suite ran to its end: it was not interrupted"; exit 1; }
  # Each process of the run, none of them this shell's child, waited for
  # by tail, which watches another's process id, until 60 s have passed.
  started=$SECONDS
  for left in $(of_the_run); do
    waited=$((60 - (SECONDS - started)))
    timeout "$((waited > 0 ? waited : 1))" tail --pid="$left" -f /dev/null || true
  done
  waited=$((SECONDS - started))
  left=$(of_the_run)
  if [ -n "$left" ]; then
    echo "SIG$signal to $whom in the middle of the Windows suite: 60 s later, its processes are still running:"
    ps -o pid,ppid,sid,args -p "${left//$'\n'/,}"
    exit 1
  fi
  echo "SIG$signal to $whom in the middle of the Windows suite: all of its processes gone within $waited s"
}

interrupted INT group
interrupted TERM ctest
