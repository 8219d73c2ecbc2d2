#!/usr/bin/env bash
# Runs the README's recipes for many pages exactly as written there, with
# the sbpage under test first on PATH: the loop over a folder of projects
# and the parallel batch, each over odd names (every page names its project
# by its bare file name, as the page's own folder sees it, and nothing else
# is written), over a page that can't be made, and over an empty folder;
# and the check of names from someone else, over safe and unsafe names.
# Usage: readme_loop_test.sh README SBPAGE GOLDEN_PAGE
set -euo pipefail
readme=$1 sbpage=$(realpath "$2") golden=$3
here=$(cd "$(dirname "$0")" && pwd)

loop=$(bash "$here/../tests/doc_block.sh" "$readme" loop)
batch=$(bash "$here/../tests/doc_block.sh" "$readme" batch)
check=$(bash "$here/../tests/doc_block.sh" "$readme" name-check)
bin=$(mktemp -d) scratch=$(mktemp -d)
trap 'rm -rf "$bin" "$scratch"' EXIT
ln -s "$sbpage" "$bin/sbpage"

# run_block BLOCK DIR: a README block, run in DIR's parent as a reader
# would run it, with what it prints in $scratch/out.
run_block() {
  (cd "$2/.." && PATH="$bin:$PATH" bash -c "$1") >"$scratch/out" 2>&1
}

golden_page=$(<"$golden")
names=("my game" "-x" "--help" $'caf\xc3\xa9' $'\xe6\xb8\xb8\xe6\x88\x8f' $'raw\xff')

# check_pages DIR: one page beside each project, naming it by its bare file
# name, and nothing else.
check_pages() {
  local name page expected_files=()
  for name in "${names[@]}"; do
    expected_files+=("$name.html" "$name.sb")
    page=$1/$name.html
    [ -f "$page" ] || { echo "$recipe: no page for $name.sb"; exit 1; }
    cmp -s "$page" <(printf '%s' "${golden_page/'value="game.sb"'/"value=\"$name.sb\""}") ||
      { echo "$recipe: the page for $name.sb does not name it as \"$name.sb\":"; cat -v "$page"; exit 1; }
  done
  diff <(printf '%s\n' "${expected_files[@]}" | LC_ALL=C sort) \
       <(cd "$1" && printf '%s\n' * | LC_ALL=C sort) ||
    { echo "$recipe: more, or less, than one page per project"; exit 1; }
  [ "$(ls -A "$1/..")" = projects ] || { echo "$recipe: a page was written beside the folder"; exit 1; }
}

for recipe in loop batch; do
  site=$scratch/$recipe/site/projects
  mkdir -p "$site"
  for name in "${names[@]}"; do printf 'project' >"$site/$name.sb"; done
  run_block "${!recipe}" "$site" || { echo "the $recipe failed:"; cat "$scratch/out"; exit 1; }
  [ ! -s "$scratch/out" ] || { echo "the $recipe printed:"; cat "$scratch/out"; exit 1; }
  check_pages "$site"
done

# A page that can't be made stops the loop, and its message starts a line
# of its own rather than running on from sbpage's, which has no line end.
mkdir -p "$scratch/broken/projects/a.html"
printf 'project' >"$scratch/broken/projects/a.sb"
if run_block "$loop" "$scratch/broken/projects"; then echo "the loop hid a failure"; exit 1; fi
[ "$(cat "$scratch/out")" = $'creat error a.html\nno page for a.sb' ] ||
  { echo "the loop's failure reads:"; cat -A "$scratch/out"; exit 1; }

# The batch goes on past it, and says at the end that not all went well.
printf 'project' >"$scratch/broken/projects/b.sb"
status=0
run_block "$batch" "$scratch/broken/projects" || status=$?
[ "$status" -eq 123 ] || { echo "the batch ended with status $status, not 123"; exit 1; }
[ "$(cat "$scratch/out")" = "creat error a.html" ] || { echo "the batch printed:"; cat -A "$scratch/out"; exit 1; }
[ -f "$scratch/broken/projects/b.html" ] || { echo "the batch stopped at the failure"; exit 1; }

for recipe in loop batch; do
  mkdir -p "$scratch/empty-$recipe/projects"
  run_block "${!recipe}" "$scratch/empty-$recipe/projects" ||
    { echo "the $recipe failed on an empty folder:"; cat "$scratch/out"; exit 1; }
  [ -z "$(ls -A "$scratch/empty-$recipe/projects")" ] ||
    { echo "the $recipe wrote into an empty folder:"; ls -A "$scratch/empty-$recipe/projects"; exit 1; }
done

# The check for names from someone else lets through only the safe ones,
# and for the others writes nothing and gives status 1.
mkdir -p "$scratch/names/projects"
for name in game my-game_2.v1 -x '' .hidden .. ../up a/b 'my game' 'x"><script>' $'caf\xc3\xa9' 'a&b'; do
  case $name in
    game | my-game_2.v1 | -x) verdict=written ;;
    *) verdict=refused ;;
  esac
  rm -rf "$scratch/names/projects" && mkdir "$scratch/names/projects"
  status=0
  (cd "$scratch/names/projects" && name=$name PATH="$bin:$PATH" bash -c "$check") >"$scratch/out" 2>&1 ||
    status=$?
  if [ "$verdict" = written ]; then
    [ "$status" -eq 0 ] && [ ! -s "$scratch/out" ] && [ "$(ls -A "$scratch/names/projects")" = "$name.html" ] ||
      { echo "the name check did not let \"$name\" through (status $status)"; cat "$scratch/out"; exit 1; }
  else
    [ "$status" -eq 1 ] && [ "$(cat "$scratch/out")" = "refused: $name" ] &&
      [ "$(ls -A "$scratch/names")" = projects ] && [ -z "$(ls -A "$scratch/names/projects")" ] ||
      { echo "the name check did not refuse \"$name\" with status 1 (status $status)"; cat "$scratch/out"; ls -AR "$scratch/names"; exit 1; }
  fi
done

# After a 255 (here pages that are links to /dev/full, as full as a disk
# gets) the batch starts no more runs and says so with its status, and
# with xargs' line: once, or twice when a run beside the first exits 255
# too (xargs waits for the runs still going as it exits, and says it again).
# The README quotes the line in English, as xargs says it in the C locale;
# anywhere else it is in the reader's language (LANGUAGE counts only
# outside the C locale).
if [ -e /dev/full ]; then
  mkdir -p "$scratch/full/projects"
  for name in a b c d e f g h; do
    printf 'project' >"$scratch/full/projects/$name.sb"
    ln -s /dev/full "$scratch/full/projects/$name.html"
  done
  status=0
  (unset LANGUAGE; export LC_ALL=C; run_block "$batch" "$scratch/full/projects") || status=$?
  [ "$status" -eq 124 ] || { echo "after a 255 the batch ended with status $status, not 124"; exit 1; }
  aborting="xargs: sbpage: exited with status 255; aborting"
  [ "$(cat "$scratch/out")" = "$aborting" ] || [ "$(cat "$scratch/out")" = "$aborting"$'\n'"$aborting" ] ||
    { echo "after a 255 the batch printed:"; cat -A "$scratch/out"; exit 1; }
fi
