#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a user gets there:
# a binary that writes the page, and a man page that man renders cleanly.
# Usage: install_test.sh CMAKE BUILD_DIR GOLDEN_PAGE
set -euo pipefail
cmake=$1 build=$2 golden=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$cmake" --install "$build" --prefix "$scratch/prefix" >/dev/null

bin=$scratch/prefix/bin/sbpage
manpage=$scratch/prefix/share/man/man1/sbpage.1
[ -x "$bin" ] || { echo "not installed: bin/sbpage"; exit 1; }
[ -f "$manpage" ] || { echo "not installed: share/man/man1/sbpage.1"; exit 1; }

mkdir "$scratch/work"
(cd "$scratch/work" && "$bin" game 387 482)
cmp "$scratch/work/game.html" "$golden"

if ! command -v man >/dev/null || ! command -v groff >/dev/null; then
  echo "man or groff is not installed: the man page was installed but not rendered"
  exit 77
fi
warnings=$(groff -man -ww -z "$manpage" 2>&1)
[ -z "$warnings" ] || { echo "groff warns about the man page:"; echo "$warnings"; exit 1; }
rendered=$(MANWIDTH=80 man -l "$manpage")
for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES; do
  grep -q "^$section" <<<"$rendered" || { echo "man page lacks $section"; exit 1; }
done
