#!/usr/bin/env bash
# Runs sbpage's bash completion in a bare bash, as bash runs it on Tab, over
# a folder of projects with odd names, and checks the exact replies: project
# names for the first word, nothing for the height, the width or later.
# Each case is one fresh bash with only the completion file sourced; a second
# round sets shell options a user may have that change how globs and
# patterns match.
# Usage: completion_test.sh COMPLETION_FILE
set -euo pipefail
completion=$(realpath "$1")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
site=$scratch/site
mkdir -p "$site/levels" "$site/empty" "$site/old.sb" "$site/a:dir" "$scratch/home/saved"
for name in game gallery "my game" -x --help café "it's" 'say "hi"' 'dos\name' a:b \
  levels/one levels/two .hidden; do
  printf 'project' >"$site/$name.sb"
done
# None of these is a project: sbpage adds a lower-case .sb to the name.
printf 'text' >"$site/notes.txt"
printf 'text' >"$site/game.sb.bak"
printf 'text' >"$site/LOUD.SB"
printf 'text' >"$site/.sb"
printf 'text' >"$site/levels/readme.txt"
printf 'project' >"$scratch/home/saved/home game.sb"

# Called as: bash -c "$driver" driver COMPLETION BEFORE AFTER [-s|-u OPTION]...
# BEFORE is the line up to the cursor, AFTER the rest. It sets what bash
# sets for a completion function and prints COMPREPLY, each reply ending in
# a NUL; compopt only works while bash itself completes, so a stand-in
# prints the options it is asked for as one more reply. COMP_WORDS and the
# words passed come from a split at blanks, which is how bash splits a line
# with no quote and no COMP_WORDBREAKS character; the completion reads the
# line itself.
# shellcheck disable=SC2016 # expanded by the driver's bash
driver='
source "$1"
before=$2 after=$3
shift 3
while (($#)); do shopt "$1" "$2"; shift 2; done
registered=$(complete -p sbpage)
[[ $registered == *" -o filenames "* ]] || { echo "bash would not quote the replies: $registered"; exit 1; }
[[ $registered =~ " -F "([^ ]+) ]] || { echo "no completion function: $registered"; exit 1; }
function=${BASH_REMATCH[1]}
compopt() { printf "(compopt %s)\0" "$*"; }
read -ra COMP_WORDS <<<"$before"
[[ $before == *[[:blank:]] ]] && COMP_WORDS+=("")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
COMP_LINE=$before$after COMP_POINT=${#before}
"$function" sbpage "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
printf "%s\0" "${COMPREPLY[@]}"
'
shell_options=()
failures=0

# check BEFORE [REPLY...]: completing with the cursor after BEFORE, and the
# text in $after after it, offers exactly these replies, in any order.
check() {
  local before=$1 status=0
  shift
  (cd "$site" && env HOME="$scratch/home" LC_ALL=C.UTF-8 bash --norc --noprofile \
    -c "$driver" driver "$completion" "$before" "${after-}" "${shell_options[@]}") \
    >"$scratch/replies" 2>"$scratch/stderr" || status=$?
  local expected actual
  expected=$(if (($#)); then printf '%s\0' "$@"; fi | LC_ALL=C sort -z | tr '\0' '\n')
  actual=$(LC_ALL=C sort -z "$scratch/replies" | tr '\0' '\n')
  if [ "$status" -ne 0 ] || [ -s "$scratch/stderr" ] || [ "$actual" != "$expected" ]; then
    echo "completing [$before] before [${after-}] with options (${shell_options[*]}):" \
      "status $status, stderr:"
    cat "$scratch/stderr"
    diff <(echo "$expected") <(echo "$actual") | sed 's/^/  /' || true
    failures=$((failures + 1))
  fi
}

nospace='(compopt -o nospace)'
table() {
  # The first word: projects without .sb, folders to go into; no hidden
  # names until a dot is typed. readline puts the / after a folder.
  check 'sbpage ' --help -x a:b café 'dos\name' game gallery "it's" "my game" 'say "hi"' \
    a:dir empty levels old.sb
  check 'sbpage ga' game gallery
  check 'sbpage gam' game
  check 'sbpage zz'
  check 'sbpage .' .hidden
  check 'sbpage game.s'
  # Typed with quotes or backslashes; bash's -o filenames quotes the reply.
  check 'sbpage my' "my game"
  check 'sbpage my\ g' "my game"
  check 'sbpage "my g' "my game"
  check "sbpage 'my " "my game"
  check "sbpage it\\'" "it's"
  check "sbpage \"it'" "it's"
  check 'sbpage "say \"h' 'say "hi"'
  check "sbpage dos\\\\" 'dos\name'
  check 'sbpage "dos\n' 'dos\name'
  check 'sbpage caf' café
  check 'sbpage café' café
  # A leading - is part of a name: sbpage has no options.
  check 'sbpage -' --help -x
  check 'sbpage --' --help
  # readline replaces only what follows an unquoted : or an open quote, so
  # the reply must leave out what comes before it.
  check 'sbpage a:' b dir/
  check 'sbpage a\:' a:b a:dir
  check 'sbpage ga"m' me
  # Folders: readline puts a / and no space after a reply that names one,
  # so the next Tab goes into it. A reply cut short names no folder that
  # readline finds, so it has its / and asks for no space.
  check 'sbpage lev' levels
  check 'sbpage "lev' levels
  check 'sbpage a:d' dir/ "$nospace"
  check 'sbpage le"v' vels/ "$nospace"
  check 'sbpage levels/' levels/one levels/two
  check 'sbpage levels/t' levels/two
  check 'sbpage "levels/t' levels/two
  check 'sbpage empty/'
  check 'sbpage old' old.sb
  # shellcheck disable=SC2088 # the replies hold a ~ as typed
  check 'sbpage ~/sa' '~/saved'
  # shellcheck disable=SC2088
  check 'sbpage ~/saved/' '~/saved/home game'
  check 'sbpage "~/sa'
  # The cursor inside the line: only what is before it counts.
  after=' 387 482' check 'sbpage ga' game gallery
  after='me 387' check 'sbpage ga' game gallery
  # The height, the width and anything later: nothing, whatever the first word.
  check 'sbpage game '
  check 'sbpage game 3'
  check 'sbpage game 387 '
  check 'sbpage game 387 48'
  check 'sbpage game 387 482 '
  check 'sbpage -- '
  check 'sbpage -x '
  check 'sbpage "my game" '
  check 'sbpage my\ game 387 '
  check 'sbpage a:b '
  after=' 482' check 'sbpage game 387 '
}

table
# Options that change what a glob or a pattern matches; without
# globskipdots (bash 5.2), a glob takes . and .. as older bash does.
shell_options=(-s failglob -s dotglob -s nocasematch)
if shopt globskipdots >/dev/null 2>&1; then shell_options+=(-u globskipdots); fi
table

if [ "$failures" -ne 0 ]; then
  echo "$failures completion cases failed"
  exit 1
fi
