#!/usr/bin/env bash
# The man page and the README, which ship apart, each show the page sbpage
# writes, and the man page two recipes the README also gives: each copy
# must be the real thing. The page, as the README's one html block holds
# it and as man renders it, must be the golden page (less its CRs, which
# neither shows); the loop over a folder and the check of names from
# someone else must be the README's, which checks/readme_loop_test.sh runs.
# Usage: man_page_test.sh MAN_PAGE README GOLDEN_PAGE
set -euo pipefail
manpage=$1 readme=$2 golden=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/missing_program.sh"

failures=0
compare() {
  local what=$1 expected=$2 actual=$3
  if [ "$expected" != "$actual" ]; then
    echo "$what differs from the real one:"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") || true
    failures=$((failures + 1))
  fi
}
page=$(tr -d '\r' <"$golden")
compare "README's page" "$page" "$(sed -n '/^```html$/,/^```$/ { /^```/!p }' "$readme")"

if ! command -v man >/dev/null; then
  [ "$failures" -eq 0 ] || exit 1
  missing_program "man is not installed: the man page's copies were not compared"
fi
rendered=$(MANWIDTH=200 man -l "$manpage" 2>/dev/null) || { echo "man can't render $manpage"; exit 1; }

# shown FIRST LAST: the lines from the one that is FIRST to the one that is
# LAST, as man shows them, less the indent of the first.
shown() {
  awk -v first="$1" -v last="$2" '
    !shown { at = index($0, first); if (at && substr($0, at) == first) { indent = at; shown = 1 } }
    shown { print substr($0, indent) }
    shown && substr($0, indent) == last { exit }' <<<"$rendered"
}

compare "the man page's page" "$page" "$(shown '<HTML>' '</HTML>')"
compare "the man page's loop" "$(bash "$here/doc_block.sh" "$readme" loop)" "$(shown '(' ')')"
compare "the man page's name check" "$(bash "$here/doc_block.sh" "$readme" name-check)" \
  "$(shown 'case $name in' 'esac')"
[ "$failures" -eq 0 ]
