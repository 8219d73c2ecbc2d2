#!/usr/bin/env bash
# The man page shows the page sbpage writes, and two recipes the README
# also gives: each copy must be the real thing. Its page, as man renders
# it, must be the golden page (less its CRs, which a terminal doesn't
# show); its loop over a folder and its check of names from someone else
# must be the README's, which checks/readme_loop_test.sh runs.
# Usage: man_page_test.sh MAN_PAGE README GOLDEN_PAGE
set -euo pipefail
manpage=$1 readme=$2 golden=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/missing_program.sh"
command -v man >/dev/null || missing_program "man is not installed: the man page's copies were not compared"

rendered=$(MANWIDTH=200 man -l "$manpage" 2>/dev/null) || { echo "man can't render $manpage"; exit 1; }

# shown FIRST LAST: the lines from the one that is FIRST to the one that is
# LAST, as man shows them, less the indent of the first.
shown() {
  awk -v first="$1" -v last="$2" '
    !shown { at = index($0, first); if (at && substr($0, at) == first) { indent = at; shown = 1 } }
    shown { print substr($0, indent) }
    shown && substr($0, indent) == last { exit }' <<<"$rendered"
}

failures=0
compare() {
  local what=$1 expected=$2 actual=$3
  if [ "$expected" != "$actual" ]; then
    echo "the man page's $what differs from the real one:"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") || true
    failures=$((failures + 1))
  fi
}
compare page "$(tr -d '\r' <"$golden")" "$(shown '<HTML>' '</HTML>')"
compare loop "$(bash "$here/doc_block.sh" "$readme" loop)" "$(shown '(' ')')"
compare "name check" "$(bash "$here/doc_block.sh" "$readme" name-check)" "$(shown 'case $name in' 'esac')"
[ "$failures" -eq 0 ]
