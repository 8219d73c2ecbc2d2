#!/usr/bin/env bash
# Runs the README's install from source and its uninstall exactly as written
# there, one after the other in one shell as a reader would, with a home
# whose path holds a space; checks that the install gives a working sbpage
# with its man page, and that the uninstall leaves no file and no folder.
# Usage: readme_install_test.sh README SOURCE_DIR GOLDEN_PAGE
set -euo pipefail
readme=$1 source=$2 golden=$3
here=$(cd "$(dirname "$0")" && pwd)

install=$(bash "$here/readme_block.sh" "$readme" "### From source")
uninstall=$(bash "$here/readme_block.sh" "$readme" "### Uninstall")
[ -n "$install" ] && [ -n "$uninstall" ] || { echo "README has no install or uninstall block"; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The source as a reader has it, without this tree's build folders.
mkdir "$scratch/source" "$scratch/my home"
for entry in "$source"/*; do
  case ${entry##*/} in build*) ;; *) cp -R "$entry" "$scratch/source/" ;; esac
done

(cd "$scratch/source" && HOME="$scratch/my home" bash -euo pipefail -c "$install
find \"\$prefix\" -type f -printf '%P\n' | LC_ALL=C sort >'$scratch/installed'
(cd '$scratch' && \"\$prefix/bin/sbpage\" game 387 482)
$uninstall") >"$scratch/log" 2>&1 || { echo "the README's steps failed:"; cat "$scratch/log"; exit 1; }

prefix="$scratch/my home/.local"
for file in bin/sbpage share/man/man1/sbpage.1.gz share/doc/sbpage/LICENSE; do
  grep -qx "$file" "$scratch/installed" || { echo "not installed: $file"; cat "$scratch/installed"; exit 1; }
done
cmp "$scratch/game.html" "$golden"
left=$(find "$prefix" -mindepth 1)
[ -z "$left" ] || { echo "left behind by the uninstall:"; echo "$left"; exit 1; }
