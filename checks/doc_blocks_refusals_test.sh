#!/usr/bin/env bash
# What the machinery of the docs' command blocks refuses, each on a
# doctored Markdown file: checks/doc_blocks_test.sh (a block to type that
# has no marker, whatever its fence and shell; a runner that is missing or
# that names another block; a name used twice; a marker with no block),
# tests/doc_block.sh (a block that is not there, not after its marker, or
# not closed) and .ci/run-block (a block that uses an unset variable, whose
# first command fails, or whose pipeline fails, stops and fails). Each
# table's line is a doctored file, \n for its line feeds (\x7c for a |),
# and what the check must say; a line that expects nothing is one the
# check passes.
# Usage: doc_blocks_refusals_test.sh SOURCE_DIR
set -euo pipefail
top=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$top/tests/missing_program.sh"
source "$top/checks/judged.sh"
failures=0
fail() { echo "$*"; failures=$((failures + 1)); }

# The docs' check, on a tree of the doctored README.md, an empty
# CONTRIBUTING.md, and runner.sh, which runs the block "one".
mkdir "$scratch/tree"
: >"$scratch/tree/CONTRIBUTING.md"
echo '.ci/run-block README.md one' >"$scratch/tree/runner.sh"
while IFS='|' read -r case doc expected; do
  printf '%b\n' "$doc" >"$scratch/tree/README.md"
  judged "doc_blocks_test.sh, $case" "$expected" bash "$top/checks/doc_blocks_test.sh" "$scratch/tree"
done <<'CASES'
a marked block that its runner runs|<!-- block one, run by runner.sh -->\n```sh\ntrue\n```|
a block not run, saying why|<!-- block two, not run: it needs Windows -->\n```sh\ntrue\n```|
a block of another language|```html\n<p>\n```|
an sh block without a marker|```sh\ntrue\n```|README.md:1: a command block without a marker
a bash block without a marker|text\n```bash\ntrue\n```|README.md:2: a command block without a marker
a shell block without a marker|```shell\ntrue\n```|README.md:1: a command block without a marker
a console block without a marker|```console\n$ sbpage game 387 482\n```|README.md:1: a command block without a marker
a Console block without a marker|```Console\n$ sbpage game 387 482\n```|README.md:1: a command block without a marker
a console block with more after its language|```console title\n$ true\n```|README.md:1: a command block without a marker
a block fenced with tildes without a marker|~~~sh\ntrue\n~~~|README.md:1: a command block without a marker
an indented block without a marker|1. Run:\n\n   ```sh\n   true\n   ```|README.md:3: a command block without a marker
a marker a line too high|<!-- block one, run by runner.sh -->\n\n```sh\ntrue\n```|README.md:3: a command block without a marker
a runner that does not exist|<!-- block one, run by nowhere.sh -->\n```sh\ntrue\n```|block one names a runner that does not exist: nowhere.sh
a runner that runs another block|<!-- block two, run by runner.sh -->\n```sh\ntrue\n```|runner.sh does not run the block two
a runner that runs a block whose name is longer|<!-- block on, run by runner.sh -->\n```sh\ntrue\n```|runner.sh does not run the block on
a name used twice|<!-- block one, run by runner.sh -->\n```sh\ntrue\n```\n<!-- block one, run by runner.sh -->\n```sh\ntrue\n```|README.md:6: a second block named one
a marker with no block after it|<!-- block one, run by runner.sh -->\ntext|README.md:1: a block marker with no command block after it
CASES

# The block printer: the lines of the block, or a failure.
while IFS='|' read -r case doc expected; do
  printf '%b\n' "$doc" >"$scratch/doc.md"
  status=0
  said=$(bash "$top/tests/doc_block.sh" "$scratch/doc.md" one 2>&1) || status=$?
  if [[ $expected == 'prints '* ]]; then
    [ "$status" = 0 ] && [ "$said" = "$(printf '%b' "${expected#prints }")" ] ||
      fail "doc_block.sh, $case: exited $status, printing: $said"
  elif [ "$status" = 0 ] || [[ $said != *"$expected"* ]]; then
    fail "doc_block.sh, $case: exited $status, saying: $said; not: $expected"
  fi
done <<'CASES'
a block|<!-- block one, run by r -->\n```sh\na\nb\n```|prints a\nb
an indented block, without its indent|  <!-- block one, run by r -->\n  ```sh\n  a\n    b\n  ```|prints a\n  b
a block fenced with tildes, holding backticks|<!-- block one, run by r -->\n~~~sh\na\n```\nb\n~~~|prints a\n```\nb
a block whose name is longer|<!-- block one-more, run by r -->\n```sh\na\n```|has no command block marked "one"
no block after the marker|<!-- block one, run by r -->\ntext\n```sh\na\n```|has no command block marked "one"
a block not closed|<!-- block one, run by r -->\n```sh\na|has no command block marked "one"
CASES

# Running a block: as bash -e -u -o pipefail runs it, in the folder given,
# so that it stops at its first failure; its last command would write
# ran-on. A - expects a failure that the block's own command tells.
while IFS='|' read -r case doc expected; do
  printf '%b\n' "$doc" >"$scratch/doc.md"
  rm -rf "$scratch/run"
  mkdir "$scratch/run"
  status=0
  said=$("$top/.ci/run-block" "$scratch/doc.md" one "$scratch/run" 2>&1) || status=$?
  if [ -z "$expected" ]; then
    [ "$status" = 0 ] && [ -f "$scratch/run/ran-on" ] || fail "run-block, $case: exited $status, saying: $said"
  elif [ "$status" = 0 ] || [ -e "$scratch/run/ran-on" ] || [[ $expected != - && $said != *"$expected"* ]]; then
    fail "run-block, $case: exited $status, $(ls "$scratch/run"), saying: $said; not: $expected"
  fi
done <<'CASES'
a block that passes|<!-- block one, run by r -->\n```sh\ntrue\ntouch ran-on\n```|
a block that uses an unset variable|<!-- block one, run by r -->\n```sh\necho "$sbpage_unset"\ntouch ran-on\n```|sbpage_unset: unbound variable
a block whose first command fails|<!-- block one, run by r -->\n```sh\nfalse\ntouch ran-on\n```|-
a block whose pipeline fails before its end|<!-- block one, run by r -->\n```sh\nfalse \x7c cat\ntouch ran-on\n```|-
CASES

[ "$failures" -eq 0 ]
