#!/usr/bin/env bash
# README's table of exit statuses, held to the tool: every command of its
# "for instance" column, run by bash in a fresh folder with the sbpage
# built here first on PATH, exits with its row's status; a row that says
# nothing is printed prints nothing, the usage is printed where the table
# says, and the creat error is the exact bytes of the name that sbpage was
# given, on standard output alone. A command of the row of signals must be
# ended by a signal that the row names, with the status the row gives it
# (its number as this machine has it). The man page's EXIT STATUS, as man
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
# The sbpage that the commands find notes the name it was given, which the
# creat error must carry.
mkdir "$scratch/bin"
cat >"$scratch/bin/sbpage" <<EOF
#!/bin/sh
printf '%s' "\$1" >'$scratch/name'
exec '$sbpage' "\$@"
EOF
chmod +x "$scratch/bin/sbpage"

# creat_error_refusal OUT ERR NAME: why the files OUT and ERR, what a run
# given the name NAME printed, are not its creat error alone; nothing when
# they are.
creat_error_refusal() {
  if [ -s "$2" ]; then
    echo "it printed \"$(cat "$2")\" on standard error"
  elif ! cmp -s "$1" <(printf 'creat error %s.html' "$3"); then
    echo "it printed \"$(cat -A "$1")\" on standard output, not \"creat error $3.html\" with no line end"
  fi
}
# The refusals shown on doctored output for the name no/such/folder: each
# of these must be refused, and only the first passes.
failures=0
fail() { echo "$*"; failures=$((failures + 1)); }
while IFS='|' read -r verdict out err; do
  printf '%b' "$out" >"$scratch/out"
  printf '%b' "$err" >"$scratch/err"
  why=$(creat_error_refusal "$scratch/out" "$scratch/err" no/such/folder)
  case $verdict:$why in
    pass:) ;;
    pass:*) fail "the exact creat error is refused: $why" ;;
    refuse:) fail "the creat error check passes \"$out\" and \"$err\"" ;;
  esac
done <<'EOF'
pass|creat error no/such/folder.html|
refuse|creat error no/such/folder.html\n|
refuse|creat error no/such/folder.html\r\n|
refuse|creat error no/such/folder.html|creat error no/such/folder.html
refuse||creat error no/such/folder.html
refuse|creat error other.html|
refuse|creat error no/such/folder|
refuse|creat error no/such/folder.htm|
refuse|creat error  no/such/folder.html|
refuse|creat errorno/such/folder.html|
refuse|sbpage: creat error no/such/folder.html|
refuse|creat error no/such/folder.html creat error no/such/folder.html|
refuse||
EOF

# The rows: status, meaning, and the commands, each in backquotes.
rows=$(awk '/^\| status \| meaning \| for instance \|$/ { on = 1; next }
  on && /^\|---/ { next }
  on && /^\| [0-9]/ { print; next }
  on { exit }' "$readme")
trimmed() { sed 's/^ *//; s/ *$//'; }
statuses=$(cut -d'|' -f2 <<<"$rows" | trimmed | paste -sd,)
[ "$statuses" = "0,1,2,255,128 + N" ] ||
  { echo "README's table of exit statuses is not the rows 0, 1, 2, 255 and 128 + N:"; echo "$rows"; exit 1; }

while IFS='|' read -r _ status meaning examples _; do
  status=$(trimmed <<<"$status")
  mapfile -t commands < <(grep -o '`[^`]*`' <<<"$examples" | tr -d '`')
  [ "${#commands[@]}" -gt 0 ] || fail "status $status: the table gives no command for it"
  for command in "${commands[@]}"; do
    work=$(mktemp -d "$scratch/run.XXXXXX")
    rm -f "$scratch/name"
    actual=0
    (cd "$work" && PATH="$scratch/bin:$PATH" bash -c "$command" >"$scratch/out" 2>"$scratch/err") || actual=$?
    out=$(cat "$scratch/out") err=$(cat "$scratch/err")
    if [ "$status" = "128 + N" ]; then
      signal=none
      [ "$actual" -le 128 ] || signal=SIG$(kill -l $((actual - 128)) 2>/dev/null) || signal=none
      [[ $meaning == *"$actual for $signal"[,\ ]* ]] ||
        fail "\`$command\` exits $actual ($signal), which README's row of signals does not give"
      continue
    fi
    [ "$actual" = "$status" ] || fail "\`$command\` exits $actual, but README's table gives it $status"
    case $status:$command in
      0:*--help* | 0:*--version*) [ -n "$out" ] && [ -z "$err" ] || fail "\`$command\` answered not on standard output alone" ;;
      1:*) why=$(creat_error_refusal "$scratch/out" "$scratch/err" "$(cat "$scratch/name")")
           [ -z "$why" ] || fail "\`$command\` printed no exact creat error: $why" ;;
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
  printf '%s %s\n' "$status" "${meaning//\`/}"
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
