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
failures=0
while IFS=$'\t' read -r file change expected; do
  cp "$top/CMakePresets.json" "$top/CONTRIBUTING.md" "$scratch/"
  sed -i "$change" "$scratch/$file"
  if cmp -s "$top/$file" "$scratch/$file"; then
    echo "$file, $change: the change changes nothing"
    failures=$((failures + 1))
    continue
  fi
  status=0
  said=$(bash "$top/checks/presets_test.sh" "$scratch" "$cmake" 2>&1) || status=$?
  if [ "$status" = 0 ] || [[ $said != *"$expected"* ]]; then
    echo "$file, $change: exited $status, saying: $said"
    echo "  not: $expected"
    failures=$((failures + 1))
  fi
done <<'CASES'
CONTRIBUTING.md	/^| `clang` |/d	< clang
CONTRIBUTING.md	s/^| `clang` |/| `clang`, `gcc` |/	> gcc
CONTRIBUTING.md	s/^## Presets$/## The presets/	CONTRIBUTING.md has no table of presets in its section ## Presets
CMakePresets.json	s/"clang"/"clang-18"/g	< clang-18
CASES
[ "$failures" -eq 0 ]
