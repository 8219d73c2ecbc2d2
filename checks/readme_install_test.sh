#!/usr/bin/env bash
# Runs the README's install from source, its lines for ~/.profile, its line
# that sources the completion, and its uninstall, exactly as written there,
# one after the other in one shell as a reader would, with a home whose path
# holds a space and whose ~/.local already has an empty bin and share/man,
# as another program's install may leave them. Checks that they give a
# working sbpage on PATH with its man page and completion, and exactly the
# files of packaging/files/install; that the
# uninstall removes every file and, of the folders, share/doc/sbpage alone,
# sbpage's own, keeping those it shares with other programs and those that
# were there before; and that it removes nothing where prefix is unset or
# empty.
# Usage: readme_install_test.sh README SOURCE_DIR GOLDEN_PAGE
set -euo pipefail
readme=$1 source=$2 golden=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/missing_program.sh"

install=$(bash "$here/../tests/doc_block.sh" "$readme" install-from-source)
profile=$(bash "$here/../tests/doc_block.sh" "$readme" profile)
completion=$(bash "$here/../tests/doc_block.sh" "$readme" completion-source)
uninstall=$(bash "$here/../tests/doc_block.sh" "$readme" uninstall)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The source as a reader has it, without this tree's build folders.
mkdir "$scratch/source"
prefix="$scratch/my home/.local"
mkdir -p "$prefix/bin" "$prefix/share/man"
for entry in "$source"/*; do
  case ${entry##*/} in build*) ;; *) cp -R "$entry" "$scratch/source/" ;; esac
done
have_man=false
if command -v man >/dev/null; then have_man=true; fi

(cd "$scratch/source" && HOME="$scratch/my home" have_man=$have_man bash -euo pipefail -c "$install
find \"\$prefix\" -type f -printf '%P\n' | LC_ALL=C sort >'$scratch/installed'
find \"\$prefix\" -mindepth 1 -type d -printf '%P\n' | LC_ALL=C sort >'$scratch/folders'
$profile
[ \"\$(command -v sbpage)\" = \"\$prefix/bin/sbpage\" ] || { echo \"sbpage on PATH is \$(command -v sbpage)\"; exit 1; }
(cd '$scratch' && sbpage game 387 482)
if \$have_man; then
  [ \"\$(man -w sbpage)\" = \"\$prefix/share/man/man1/sbpage.1.gz\" ] || { echo \"man finds \$(man -w sbpage)\"; exit 1; }
fi
$completion
complete -p sbpage
$uninstall") >"$scratch/log" 2>&1 || { echo "the README's steps failed:"; cat "$scratch/log"; exit 1; }

diff <(LC_ALL=C sort "$here/../packaging/files/install") "$scratch/installed" ||
  { echo "the README's install holds other files than packaging/files/install names (< named, > installed)"; exit 1; }
cmp "$scratch/game.html" "$golden"
left=$(find "$prefix" -mindepth 1 ! -type d)
[ -z "$left" ] || { echo "left behind by the uninstall:"; echo "$left"; exit 1; }
kept=$(grep -vx share/doc/sbpage "$scratch/folders")
remaining=$(find "$prefix" -mindepth 1 -type d -printf '%P\n' | LC_ALL=C sort)
[ "$remaining" = "$kept" ] || {
  echo "the uninstall did not remove share/doc/sbpage alone of the install's folders:"
  diff <(echo "$kept") <(echo "$remaining") || true
  exit 1
}
if ! $have_man; then
  missing_program "man is not installed: that the README's MANPATH finds the man page was not checked"
fi

# The uninstall run where prefix is unset or empty, as in a new shell, must
# refuse before it removes anything: the folders it walks up from would
# otherwise go up to the home folder and past it. The manifest names files
# of a stand-in install, so that nothing need be built again.
for unset_prefix in 'unset prefix' 'prefix='; do
  home="$scratch/new shell" && rm -rf "$home" && mkdir -p "$home/source/build-install"
  for file in bin/sbpage share/man/man1/sbpage.1.gz; do
    mkdir -p "$(dirname "$home/.local/$file")" && printf 'installed' >"$home/.local/$file"
    printf '%s\n' "$home/.local/$file" >>"$home/source/build-install/install_manifest.txt"
  done
  before=$(cd "$home" && find . | LC_ALL=C sort)
  if (cd "$home/source" && HOME=$home bash -c "$unset_prefix
$uninstall") >"$scratch/log" 2>&1; then
    echo "with '$unset_prefix' the uninstall did not fail"; cat "$scratch/log"; exit 1
  fi
  after=$(cd "$home" && find . | LC_ALL=C sort)
  [ "$before" = "$after" ] ||
    { echo "with '$unset_prefix' the uninstall removed:"; diff <(echo "$before") <(echo "$after"); exit 1; }
done
