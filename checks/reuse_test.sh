#!/usr/bin/env bash
# Checks that every file of the tree but what git ignores says its licence
# and copyright the standard way (REUSE 3.0, in .reuse/dep5, with the
# texts in LICENSES/): a file from another project is named there with its
# own terms.
# Usage: reuse_test.sh SOURCE_DIR
set -euo pipefail
source=$1
source "$source/tests/missing_program.sh"

command -v reuse >/dev/null ||
  missing_program "reuse is not installed: the tree's licence information was not checked"
# reuse leaves out what git ignores; without git it would judge build trees.
git -C "$source" rev-parse --git-dir >/dev/null 2>&1 ||
  missing_program "$source is not a git checkout: reuse can't tell its files from build trees"
reuse --root "$source" lint
