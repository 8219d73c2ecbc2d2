#!/usr/bin/env bash
# README's table of exit statuses, held to the tool: every command of its
# "for instance" column, run by bash in a fresh folder with the sbpage
# built here first on PATH, exits with its row's status; a row that says
# nothing is printed prints nothing, and the creat error and the usage
# are printed where the table says.
# Usage: status_table_test.sh README SBPAGE
set -euo pipefail
readme=$1 sbpage=$2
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
[ "$failures" -eq 0 ]
