#!/usr/bin/env bash
# CONTRIBUTING's table of presets names every configure preset that
# cmake --list-presets lists, and no other.
# Usage: presets_test.sh SOURCE_DIR CMAKE
set -euo pipefail
top=$1 cmake=$2

presets=$(cd "$top" && "$cmake" --list-presets | sed -n 's/^  "\([^"]*\)".*/\1/p' | LC_ALL=C sort)
[ -n "$presets" ] || { echo "cmake --list-presets listed no preset"; exit 1; }
table=$(awk '
  $0 == "## Presets" { section = 1; next }
  section && /^#/ { exit }
  section && /^\| `/ { split($0, cells, "|"); print cells[2] }' "$top/CONTRIBUTING.md" |
  { grep -o '`[^`]*`' || true; } | tr -d '`' | LC_ALL=C sort -u)
[ -n "$table" ] || { echo "CONTRIBUTING.md has no table of presets in its section ## Presets"; exit 1; }
diff <(echo "$presets") <(echo "$table") ||
  { echo "CONTRIBUTING's table of presets (>) differs from the configure presets (<)"; exit 1; }
