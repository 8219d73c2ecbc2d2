#!/usr/bin/env bash
# Checks that a Windows build rebuilds sbpage.exe when a file that its
# resources embed changes (the manifest): windres tells the build tool of
# no file it reads, so each must be a declared input of the resource
# object, or a reused build tree ships the old one. It configures a win64
# tree and asks ninja for the object's inputs, building nothing.
# Usage: windows_resources_test.sh SOURCE_DIR CMAKE
set -euo pipefail
source=$1 cmake=$2
source "$source/tests/missing_program.sh"

command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
  missing_program "MinGW-w64 for x86-64 (g++-mingw-w64-x86-64-posix) is not installed: the Windows resources' inputs were not checked"
command -v ninja >/dev/null ||
  missing_program "ninja is not installed: the Windows resources' inputs were not checked"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
"$cmake" -S "$source" -B "$tree" -G Ninja -DBUILD_TESTING=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$source/cmake/toolchains/x86_64-w64-mingw32.cmake" >"$tree/configure.log" 2>&1 ||
  { cat "$tree/configure.log"; exit 1; }

# What ninja lists after "outputs:" is what is built from the object, not
# what it is built from.
inputs=$(ninja -C "$tree" -t query CMakeFiles/sbpage.dir/sbpage.rc.res | sed '/^  outputs:$/,$d')
# The files embedded are the quoted strings of the configured script that
# name a file; the rest are the version information's texts. windres runs
# in the build tree, where a relative name is looked for.
cd "$tree"
embedded=0 status=0
while IFS= read -r quoted; do
  file=${quoted:1:-1}
  [ -f "$file" ] || continue
  embedded=$((embedded + 1))
  if ! grep -qxF -- "    | $file" <<<"$inputs" && ! grep -qxF -- "    $file" <<<"$inputs"; then
    echo "sbpage.rc embeds $file, which is not an input of its object: a change to it rebuilds nothing"
    status=1
  fi
done < <(grep -o '"[^"]*"' "$tree/sbpage.rc")
if [ "$embedded" -eq 0 ]; then
  echo "sbpage.rc names no file that exists: the check reads the script wrongly"
  status=1
fi
[ "$status" -eq 0 ] || { echo "ninja's inputs of the resource object:"; echo "$inputs"; }
exit "$status"
