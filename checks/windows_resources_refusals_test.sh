#!/usr/bin/env bash
# What checks/windows_resources_test.sh refuses, each shown on a copy of
# the source tree in which one sed expression changes CMakeLists.txt or
# the resource script: a file the resources embed that is not an input of
# their object, so that a change to it rebuilds nothing, and a script in
# which the check finds no file. One table, each line the file, the
# change and what the check must say, between tabs. Each case configures
# a win64 tree, building nothing.
# Usage: windows_resources_refusals_test.sh SOURCE_DIR CMAKE
set -euo pipefail
top=$(cd "$1" && pwd) cmake=$2
source "$top/tests/missing_program.sh"
source "$top/checks/judged.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
tree=$scratch/source
copy_of_tree "$top" "$tree"
doctored_files "$top" "$tree" bash "$top/checks/windows_resources_test.sh" "$tree" "$cmake" <<'CASES'
CMakeLists.txt	s|OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/windows/sbpage.manifest|OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/windows/sbpage.rc.in|	windows/sbpage.manifest, which is not an input of its object
CMakeLists.txt	s/OBJECT_DEPENDS/OBJECT_OUTPUTS/	windows/sbpage.manifest, which is not an input of its object
CMakeLists.txt	s|^  set_source_files_properties(${PROJECT_BINARY_DIR}/sbpage.rc |  set_source_files_properties(src/sbpage.cpp |	windows/sbpage.manifest, which is not an input of its object
windows/sbpage.rc.in	s|^1 24 .*|&\n2 RCDATA "@PROJECT_SOURCE_DIR@/LICENSE"|	/LICENSE, which is not an input of its object
windows/sbpage.rc.in	s|^1 24 "@PROJECT_SOURCE_DIR@/|1 24 "|	sbpage.rc names no file that exists: the check reads the script wrongly
CASES
[ "$failures" -eq 0 ]
