#!/usr/bin/env bash
# Runs sbpage's bash completion in a bare bash, as bash runs it on Tab, over
# a folder of projects with odd names, and checks the exact replies: project
# names for the first word, nothing for the height, the width or later.
# Each case is one fresh bash with only the completion file sourced; a second
# round sets shell options a user may have that change how globs and
# patterns match.
# The replies are not yet what the user sees: readline quotes them, and adds
# a / to a folder or a space. So the same completion is then typed into an
# interactive bash in a terminal, tmux, and the screen is checked.
# Usage: completion_test.sh COMPLETION_FILE
set -euo pipefail
source "$(dirname "$0")/missing_program.sh"
completion=$(realpath "$1")

scratch=$(mktemp -d)
# Each terminal case has a tmux server of its own, its socket here rather
# than in a folder under /tmp that would outlive the test.
trap 'for socket in "$scratch"/tmux.*; do
    if [ -S "$socket" ]; then tmux -S "$socket" kill-server 2>/dev/null || true; fi
  done
  rm -rf "$scratch"' EXIT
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
  # A tab between words is a blank, as a space is, not part of a word.
  check $'sbpage\tga' game gallery
  check $'sbpage \t gam' game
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

# The terminal: tmux, 200 columns wide, each case a fresh interactive bash
# in the folder of projects, with only the completion sourced, before its
# first prompt (--rcfile would read /etc/bash.bashrc too), and readline's
# defaults rather than this machine's inputrc.
# A server whose last session is killed exits while the next case may
# already be connecting to its socket, which then fails with "server exited
# unexpectedly" on a busy machine; so every case gets a socket of its own.
terminal_case=0
term() { tmux -S "$scratch/tmux.$terminal_case" "$@"; }

# screen: prints what the pane shows, a ^ where the cursor is, without the
# blank lines below. The cursor and the lines are read by one tmux command.
screen() {
  local x y line lines
  {
    read -r x y && mapfile -t lines
  } < <(term display-message -p -t user '#{cursor_x} #{cursor_y}' \; capture-pane -p -t user) || return 1
  line=${lines[y]-}
  while ((${#line} < x)); do line+=' '; done
  lines[y]=${line:0:x}^${line:x}
  printf '%s\n' "${lines[@]}"
}

# shows EXPECTED: waits, for 10 s at most, until the pane shows EXPECTED;
# leaves what it last showed in $shown.
shows() {
  local deadline=$((SECONDS + 10))
  while :; do
    shown=$(screen) || shown="(tmux could not read the pane)"
    [ "$shown" = "$1" ] && return 0
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# typed TEXT [KEY...] -- LINE...: typing TEXT, then the keys (tmux's names:
# Tab, C-b), at the first prompt shows these lines, ^ at the cursor. No
# case's screen is one its typing passes through before its last Tab is
# answered, so seeing it means the completion has answered.
typed() {
  local text=$1 keys=() shown
  shift
  while [ "$1" != -- ]; do
    keys+=("$1")
    shift
  done
  shift
  local expected
  expected=$(printf '%s\n' "$@")
  terminal_case=$((terminal_case + 1))
  if ! term -f /dev/null new-session -d -s user -x 200 -y 50 -c "$site" -- \
    env -i HOME="$scratch/home" PATH="$PATH" TERM=screen LC_ALL=C.UTF-8 INPUTRC=/dev/null \
    PS1='$ ' PROMPT_COMMAND="source $(printf %q "$completion"); unset PROMPT_COMMAND" \
    bash --norc --noprofile -i; then
    echo "typing [$text] ${keys[*]}: tmux started no terminal"
    failures=$((failures + 1))
    return
  fi
  if shows '$ ^'; then
    if term send-keys -t user -l "$text" \; send-keys -t user "${keys[@]}"; then shows "$expected" || true; fi
  fi
  if [ "$shown" != "$expected" ]; then
    echo "typing [$text] ${keys[*]} in a terminal:"
    diff <(echo "$expected") <(echo "$shown") | sed 's/^/  /' || true
    failures=$((failures + 1))
  fi
  term kill-server 2>/dev/null || true
}

# What could not be checked for want of a program, said once the rest has
# passed.
missing=()
if command -v tmux >/dev/null; then
  # A folder: its / with no space after it, so that Tab goes on into it;
  # no second / before the text after the cursor.
  typed 'sbpage lev' Tab -- '$ sbpage levels/^'
  typed 'sbpage lev 387 482' C-b C-b C-b C-b C-b C-b C-b C-b Tab -- '$ sbpage levels/^ 387 482'
  typed 'sbpage levels/' Tab Tab -- '$ sbpage levels/' 'one  two' '$ sbpage levels/^'
  typed 'sbpage "lev' Tab -- '$ sbpage "levels/^'
  typed 'sbpage ~/sa' Tab -- '$ sbpage ~/saved/^'
  typed 'sbpage a:d' Tab -- '$ sbpage a:dir/^'
  # A project: quoted as the shell needs it, then a space.
  typed 'sbpage my' Tab -- '$ sbpage my\ game ^'
  typed 'sbpage it' Tab -- "\$ sbpage it\\'s ^"
  # More than one: a second Tab lists them, folders with one /.
  typed 'sbpage ga' Tab Tab -- '$ sbpage ga' 'gallery  game' '$ sbpage ga^'
  typed 'sbpage ' Tab Tab -- '$ sbpage' \
    '--help    -x        a:b       a:dir/    café      dos\name  empty/    gallery   game      it'"'"'s      levels/   my game   old.sb/   say "hi"' \
    '$ sbpage ^'
else
  missing+=("tmux is not installed: the completion was not tried in a terminal")
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures completion cases failed"
  exit 1
fi
if [ "${#missing[@]}" -gt 0 ]; then
  missing_program "${missing[@]}"
fi
