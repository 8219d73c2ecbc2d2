#!/usr/bin/env bash
# What the checks of the options the project gives compilers refuse, each
# shown on a copy of the source tree whose CMakeLists.txt one sed
# expression changes: apple_clang_test.sh (Apple's Clang given other
# options than Clang, or --as-needed) and distribution_flags_test.sh (a
# build that warns, or a link that asks for a static C++ runtime, under a
# distribution's flags). One table, each line the check, the change and
# what the check must say, between tabs.
# Usage: build_flags_refusals_test.sh SOURCE_DIR CMAKE GENERATOR MAKE_PROGRAM CXX
set -euo pipefail
top=$(cd "$1" && pwd) cmake=$2 generator=$3 make_program=$4 cxx=$5
source "$top/tests/missing_program.sh"
source "$top/checks/judged.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
mkdir "$scratch/source"
tar -C "$top" --exclude=./.git --exclude='./build*' --exclude=./dist -cf - . | tar -C "$scratch/source" -xf -
while IFS=$'\t' read -r check change expected; do
  rm -rf "$scratch/doctored"
  cp -R "$scratch/source" "$scratch/doctored"
  sed -i "$change" "$scratch/doctored/CMakeLists.txt"
  changed "$check, $change" "$top/CMakeLists.txt" "$scratch/doctored/CMakeLists.txt" || continue
  case $check in
    apple_clang) arguments=("$cmake" "$scratch/doctored" "$generator" "$make_program") ;;
    distribution_flags) arguments=("$cmake" "$scratch/doctored" "$generator" "$cxx") ;;
  esac
  judged "$check, $change" "$expected" bash "$top/checks/${check}_test.sh" "${arguments[@]}"
done <<'CASES'
apple_clang	s/^set(sbpage_gcc_style $<CXX_COMPILER_ID:GNU,Clang,AppleClang>)$/set(sbpage_gcc_style $<CXX_COMPILER_ID:GNU,Clang>)/	Apple's Clang compiles src/sbpage.cpp otherwise than Clang
apple_clang	s/,$<NOT:$<CXX_COMPILER_ID:AppleClang>>//	Apple's Clang is given --as-needed
distribution_flags	s/^  if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")$/  if(TRUE)/	fortify-3's flags: the build warned
distribution_flags	s/^  $<${sbpage_gnu_linker}:LINKER:--as-needed>$/&\n  -static-libstdc++/	the link asks for a static libstdc++ or libgcc
CASES
[ "$failures" -eq 0 ]
