#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a user gets there:
# a binary that writes the page, the licence, and a man page that man
# renders cleanly and that names the release it documents.
# Usage: install_test.sh CMAKE BUILD_DIR GOLDEN_PAGE VERSION
set -euo pipefail
cmake=$1 build=$2 golden=$3 version=$4

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$cmake" --install "$build" --prefix "$scratch/prefix" >/dev/null

bin=$scratch/prefix/bin/sbpage
manpage=$(find "$scratch/prefix/share/man/man1" -name 'sbpage.1*')
for file in "$bin" "$manpage" "$scratch/prefix/share/doc/sbpage/LICENSE"; do
  [ -f "$file" ] || { echo "not installed: ${file#"$scratch/prefix/"}"; exit 1; }
done

mkdir "$scratch/work"
(cd "$scratch/work" && "$bin" game 387 482)
cmp "$scratch/work/game.html" "$golden"

if ! command -v man >/dev/null || ! command -v groff >/dev/null; then
  echo "man or groff is not installed: the man page was installed but not rendered"
  exit 77
fi
warnings=$(zcat -f "$manpage" | groff -man -ww -z 2>&1)
[ -z "$warnings" ] || { echo "groff warns about the man page:"; echo "$warnings"; exit 1; }
rendered=$(MANWIDTH=80 man -l "$manpage")
for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES; do
  grep -q "^$section" <<<"$rendered" || { echo "man page lacks $section"; exit 1; }
done
tail -n 1 <<<"$rendered" | grep -q "^sbpage $version " ||
  { echo "the man page's footer does not name sbpage $version:"; tail -n 1 <<<"$rendered"; exit 1; }
