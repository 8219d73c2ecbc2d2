#!/usr/bin/env bash
# What checks/presets_test.sh refuses, each shown on a tree of
# CMakePresets.json and CONTRIBUTING.md, one of them doctored by a sed
# expression: one table, each line the file, the change and what the
# check must say, between tabs.
# Usage: presets_refusals_test.sh SOURCE_DIR CMAKE
set -euo pipefail
top=$(cd "$1" && pwd) cmake=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$top/tests/missing_program.sh"
source "$top/checks/judged.sh"
failures=0
while IFS=$'\t' read -r file change expected; do
  cp "$top/CMakePresets.json" "$top/CONTRIBUTING.md" "$scratch/"
  sed -i "$change" "$scratch/$file"
  changed "$file, $change" "$top/$file" "$scratch/$file" || continue
  judged "$file, $change" "$expected" bash "$top/checks/presets_test.sh" "$scratch" "$cmake"
done <<'CASES'
CONTRIBUTING.md	/^| `clang` |/d	< clang
CONTRIBUTING.md	s/^| `clang` |/| `clang`, `gcc` |/	> gcc
CONTRIBUTING.md	s/^## Presets$/## The presets/	CONTRIBUTING.md has no table of presets in its section ## Presets
CMakePresets.json	s/"clang"/"clang-18"/g	< clang-18
CASES
[ "$failures" -eq 0 ]
