#!/usr/bin/env bash
# Prints the command block of a Markdown file that its marker names, so that
# what CI and the tests run is exactly what the file tells a reader to type.
# The marker is the line right before the block's opening fence:
#   <!-- block NAME, run by RUNNER -->
# or, for a block that can't run on a machine like CI's,
#   <!-- block NAME, not run: WHY -->
# checks/doc_blocks_test.sh checks that every command block has one, and
# that RUNNER runs it; a block that is not there is an error, not nothing.
# Usage: doc_block.sh FILE NAME
set -euo pipefail
file=$1 name=$2
# A block in a list item is indented, its marker and fences alike; its
# lines are printed without that indent. Its fences are of backticks or of
# tildes, as Markdown's are, and it ends at a fence of the same.
if ! block=$(awk -v marker="<!-- block $name," '
  state == 0 { line = $0; sub(/^ */, "", line); if (index(line, marker) == 1) state = 1; next }
  state == 1 { if (!match($0, /^ *(```|~~~)/)) exit; indent = RLENGTH - 3; fence = substr($0, RSTART + indent, 3); state = 2; next }
  state == 2 { line = $0; sub(/^ */, "", line); if (index(line, fence) == 1) { state = 3; exit } }
  state == 2 { for (i = 0; i < indent && substr($0, 1, 1) == " "; i++) $0 = substr($0, 2); print }
  END { exit state == 3 ? 0 : 1 }
' "$file"); then
  echo "doc_block.sh: $file has no command block marked \"$name\"" >&2
  exit 1
fi
printf '%s\n' "$block"
