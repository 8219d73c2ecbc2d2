#!/usr/bin/env bash
# Runs the README's loop over a folder of projects exactly as written there,
# with the built sbpage first on PATH, and checks that each page names its
# project by its bare file name, as the page's own folder sees it, and that
# nothing else is written; then over a folder with no project at all.
# The man page must show the same loop; without man, that is not checked
# and the test exits 77 after the rest has passed.
# Usage: readme_loop_test.sh README MAN_PAGE SBPAGE GOLDEN_PAGE
set -euo pipefail
readme=$1 manpage=$2 sbpage=$(realpath "$3") golden=$4
here=$(cd "$(dirname "$0")" && pwd)

loop=$(bash "$here/readme_block.sh" "$readme" "### A page for every project in a folder")
[ -n "$loop" ] || { echo "README has no loop under its heading"; exit 1; }
have_man=false
if command -v man >/dev/null; then
  have_man=true
  # The example as man shows it: from "(" to ")", less the indent.
  man_loop=$(MANWIDTH=200 man -l "$manpage" 2>/dev/null | awk '
    /^ *\($/ { indent = index($0, "("); shown = 1 }
    shown { print substr($0, indent) }
    shown && /^ *\)$/ { exit }') || { echo "man can't render $manpage"; exit 1; }
  [ "$man_loop" = "$loop" ] ||
    { echo "the man page's loop differs from the README's:"; diff <(echo "$loop") <(echo "$man_loop"); exit 1; }
fi
bin=$(mktemp -d) scratch=$(mktemp -d)
trap 'rm -rf "$bin" "$scratch"' EXIT
ln -s "$sbpage" "$bin/sbpage"

# run_loop DIR: the loop, run in DIR's parent as a reader would run it.
run_loop() {
  (cd "$1/.." && PATH="$bin:$PATH" bash -c "$loop") >"$scratch/out" 2>&1
}

names=("my game" "-x" "--help" $'caf\xc3\xa9' $'\xe6\xb8\xb8\xe6\x88\x8f' $'raw\xff')
mkdir -p "$scratch/site/projects"
for name in "${names[@]}"; do printf 'project' >"$scratch/site/projects/$name.sb"; done
run_loop "$scratch/site/projects" || { echo "the loop failed:"; cat "$scratch/out"; exit 1; }
[ ! -s "$scratch/out" ] || { echo "the loop printed:"; cat "$scratch/out"; exit 1; }

golden_page=$(<"$golden")
expected_files=()
for name in "${names[@]}"; do
  expected_files+=("$name.html" "$name.sb")
  page=$scratch/site/projects/$name.html
  [ -f "$page" ] || { echo "no page for $name.sb"; exit 1; }
  cmp -s "$page" <(printf '%s' "${golden_page/'value="game.sb"'/"value=\"$name.sb\""}") ||
    { echo "the page for $name.sb does not name it as \"$name.sb\":"; cat -v "$page"; exit 1; }
done
diff <(printf '%s\n' "${expected_files[@]}" | LC_ALL=C sort) \
     <(cd "$scratch/site/projects" && printf '%s\n' * | LC_ALL=C sort) ||
  { echo "the loop wrote more, or less, than one page per project"; exit 1; }
[ "$(ls -A "$scratch/site")" = projects ] || { echo "the loop wrote beside the folder"; exit 1; }

# A page that can't be made stops the loop, and its message starts a line
# of its own rather than running on from sbpage's, which has no line end.
mkdir -p "$scratch/broken/projects/a.html"
printf 'project' >"$scratch/broken/projects/a.sb"
if run_loop "$scratch/broken/projects"; then echo "the loop hid a failure"; exit 1; fi
[ "$(cat "$scratch/out")" = $'creat error a.html\nno page for a.sb' ] ||
  { echo "the loop's failure reads:"; cat -A "$scratch/out"; exit 1; }

mkdir -p "$scratch/empty/projects"
run_loop "$scratch/empty/projects" || { echo "the loop failed on an empty folder:"; cat "$scratch/out"; exit 1; }
[ -z "$(ls -A "$scratch/empty/projects")" ] ||
  { echo "the loop wrote into an empty folder:"; ls -A "$scratch/empty/projects"; exit 1; }

if ! $have_man; then
  echo "man is not installed: the man page's loop was not compared with the README's"
  exit 77
fi
