#!/usr/bin/env bash
# README's table of exit statuses, held to the tool: every command of its
# "for instance" column, run by bash in a fresh folder with the sbpage
# built here first on PATH, exits with its row's status; a row that says
# nothing is printed prints nothing, and the creat error and the usage
# are printed where the table says. The man page's EXIT STATUS, as man
# renders it, must give the same statuses in the same order, each with its
# row's meaning word for word, so that what a reader of either is told of
# a status is what the tool does.
# Usage: status_table_test.sh README MAN_PAGE SBPAGE
set -euo pipefail
readme=$1 manpage=$2 sbpage=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/missing_program.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
ln -s "$sbpage" "$scratch/bin/sbpage"

# The rows: status, meaning, and the commands, each in backquotes.
rows=$(awk '/^\| status \| meaning \| for instance \|$/ { on = 1; next }
  on && /^\|---/ { next }
  on && /^\| [0-9]+ \|/ { print; next }
  on { exit }' "$readme")
[ "$(cut -d'|' -f2 <<<"$rows" | tr -d ' ' | paste -sd' ')" = "0 1 2 255" ] ||
  { echo "README's table of exit statuses is not the rows 0, 1, 2 and 255:"; echo "$rows"; exit 1; }

failures=0
fail() { echo "$*"; failures=$((failures + 1)); }
while IFS='|' read -r _ status meaning examples _; do
  status=${status// /}
  mapfile -t commands < <(grep -o '`[^`]*`' <<<"$examples" | tr -d '`')
  [ "${#commands[@]}" -gt 0 ] || fail "status $status: the table gives no command for it"
  for command in "${commands[@]}"; do
    work=$(mktemp -d "$scratch/run.XXXXXX")
    actual=0
    (cd "$work" && PATH="$scratch/bin:$PATH" bash -c "$command" >"$scratch/out" 2>"$scratch/err") || actual=$?
    [ "$actual" = "$status" ] || fail "\`$command\` exits $actual, but README's table gives it $status"
    out=$(cat "$scratch/out") err=$(cat "$scratch/err")
    case $status:$command in
      0:*--help* | 0:*--version*) [ -n "$out" ] && [ -z "$err" ] || fail "\`$command\` answered not on standard output alone" ;;
      1:*) [[ $out == "creat error "*.html && -z $err ]] || fail "\`$command\` printed \"$out\" and \"$err\", not its creat error on standard output" ;;
      2:*) [[ -z $out && $err == usage:* ]] || fail "\`$command\` printed \"$out\" and \"$err\", not the usage on standard error" ;;
      *) [[ $meaning != *"nothing is printed"* || $command == *--help* || $command == *--version* ]] ||
           [ -z "$out$err" ] || fail "\`$command\` printed \"$out$err\", but README's table says nothing is printed" ;;
    esac
  done
done <<<"$rows"

# Each status and its meaning, one a line, as plain words: the table's
# without its backquotes, the man page's paragraphs without their markup,
# white space squeezed in both.
squeezed() { tr -s ' \t' ' ' | sed 's/^ //; s/ $//'; }
table=$(while IFS='|' read -r _ status meaning _; do
  printf '%s %s\n' "${status// /}" "${meaning//\`/}"
done <<<"$rows" | squeezed)
if command -v man >/dev/null; then
  rendered=$(LC_ALL=C MANWIDTH=1000 man -l "$manpage" 2>/dev/null) || { echo "man can't render $manpage"; exit 1; }
  section=$(awk '/^[A-Z]/ { on = $0 == "EXIT STATUS"; next }
    on && /^$/ { if (paragraph != "") print paragraph; paragraph = ""; next }
    on { paragraph = paragraph " " $0 }
    END { if (on && paragraph != "") print paragraph }' <<<"$rendered" | squeezed)
  [ "$section" = "$table" ] || {
    echo "the man page's EXIT STATUS is not README's table of exit statuses:"
    diff <(echo "$table") <(echo "$section") || true
    failures=$((failures + 1))
  }
fi
[ "$failures" -eq 0 ]
command -v man >/dev/null ||
  missing_program "man is not installed: the man page's EXIT STATUS was not compared with README's table"
