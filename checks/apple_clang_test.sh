#!/usr/bin/env bash
# Configures the tool twice, with clang++ and with clang++ passed off as
# Apple's Clang (apple_clang.cmake), and checks that Apple's Clang compiles
# src/sbpage.cpp with every option Clang does, warnings included, while its
# link does not get --as-needed, as Clang's does, which Apple's linker does
# not take. CMake names Apple's Clang apart, so a list of compiler ids that
# leaves it out leaves a macOS build without options.
# Usage: apple_clang_test.sh CMAKE SOURCE_DIR GENERATOR MAKE_PROGRAM
set -euo pipefail
source "$(dirname "$0")/../tests/missing_program.sh"
cmake=$1 source=$2 generator=$3 make_program=$4
here=$(cd "$(dirname "$0")" && pwd)

command -v clang++ >/dev/null ||
  missing_program "clang++ is not installed: the options Apple's Clang gets were not compared with Clang's"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# What is judged is what the project gives each compiler: flags in the
# caller's environment (a distribution's, exported by its package build,
# with its own --as-needed) would be both trees' initial flags, and would
# put into Apple's build files what the project never gave it.
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS

# configure NAME CMAKE_ARGUMENT...: a tree of the tool alone in
# $scratch/NAME; prints its compile commands with the tree's own folder
# named BUILD, the one thing that may differ between the trees.
configure() {
  local tree=$scratch/$1
  shift
  "$cmake" -S "$source" -B "$tree" -G "$generator" -DCMAKE_MAKE_PROGRAM="$make_program" \
    -DBUILD_TESTING=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@" >"$tree.log" 2>&1 ||
    { cat "$tree.log"; exit 1; }
  local commands
  commands=$(grep '"command":' "$tree/compile_commands.json") ||
    { echo "$tree/compile_commands.json holds no command"; exit 1; }
  echo "${commands//"$tree"/BUILD}"
}

clang=$(configure clang -DCMAKE_CXX_COMPILER=clang++)
apple=$(configure apple -DCMAKE_TOOLCHAIN_FILE="$here/apple_clang.cmake")

grep -q 'src/sbpage\.cpp' <<<"$clang" || { echo "no command compiles src/sbpage.cpp:"; echo "$clang"; exit 1; }
grep -q -- ' -Wall ' <<<"$clang" || { echo "Clang compiles src/sbpage.cpp without -Wall:"; echo "$clang"; exit 1; }
[ "$apple" = "$clang" ] ||
  { echo "Apple's Clang compiles src/sbpage.cpp otherwise than Clang:"; diff <(echo "$clang") <(echo "$apple"); exit 1; }

# The link options are written into the build files of whichever generator.
for option in --as-needed; do
  grep -rqF -- "$option" "$scratch/clang" ||
    { echo "Clang's build files hold no $option: the check of Apple's looks in the wrong place"; exit 1; }
  if grep -rlF -- "$option" "$scratch/apple"; then
    echo "Apple's Clang is given $option, which is not for Apple's linker (see CMakeLists.txt)"
    exit 1
  fi
done
