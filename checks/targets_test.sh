#!/usr/bin/env bash
# The targets are written once, in cmake/targets.txt. Checks that what is
# made from the table is up to date and that the docs name what it holds:
# - cmake/presets/targets.json is what CONTRIBUTING's command to rewrite it
#   writes, run here on a copy of the tree;
# - README's Download table names every artifact, and nothing else but the
#   source tarball and SHA256SUMS;
# - CONTRIBUTING's table of presets names every configure preset, and no
#   other.
# Usage: targets_test.sh SOURCE_DIR CMAKE
set -euo pipefail
top=$1 cmake=$2
here=$(cd "$(dirname "$0")" && pwd)
failures=0
fail() { echo "$*"; failures=$((failures + 1)); }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/tree/cmake"
cp -R "$top/cmake/." "$scratch/tree/cmake/"
rm "$scratch/tree/cmake/presets/targets.json"
rewrite=$(bash "$here/../tests/doc_block.sh" "$top/CONTRIBUTING.md" rewrite-presets)
(cd "$scratch/tree" && PATH="$(dirname "$cmake"):$PATH" bash -euo pipefail -c "$rewrite") ||
  fail "CONTRIBUTING's command to rewrite the target presets failed"
diff "$top/cmake/presets/targets.json" "$scratch/tree/cmake/presets/targets.json" ||
  fail "cmake/presets/targets.json is not what cmake/targets.txt gives: run, in the source tree: $rewrite"

# names_in_table FILE HEADING: every `name` in the first column of the table
# under the heading.
names_in_table() {
  awk -v heading="$2" '
    $0 == heading { section = 1; next }
    section && /^## / { exit }
    section && /^\| `/ { split($0, cells, "|"); print cells[2] }' "$1" |
    grep -o '`[^`]*`' | tr -d '`' | LC_ALL=C sort -u
}

artifacts=$(grep -v -e '^#' -e '^[[:space:]]*$' "$top/cmake/targets.txt" | awk '{ print $4 }' | tr ',' '\n')
expected=$(printf '%s\n' $artifacts sbpage-VERSION.tar.gz SHA256SUMS | LC_ALL=C sort -u)
diff <(echo "$expected") <(names_in_table "$top/README.md" "## Download") ||
  fail "README's Download table (>) differs from the release's files in cmake/targets.txt (<)"

presets=$(cd "$top" && "$cmake" --list-presets | sed -n 's/^  "\([^"]*\)".*/\1/p' | LC_ALL=C sort)
[ -n "$presets" ] || fail "cmake --list-presets listed no preset"
diff <(echo "$presets") <(names_in_table "$top/CONTRIBUTING.md" "## Every configuration is a preset") ||
  fail "CONTRIBUTING's table of presets (>) differs from the configure presets (<)"

[ "$failures" -eq 0 ]
