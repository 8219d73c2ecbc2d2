#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a user gets there:
# a binary that writes the page, the licence, a bash completion that
# bash-completion finds by the command's name, and a man page that man
# renders cleanly and that names the release it documents.
# Usage: install_test.sh CMAKE BUILD_DIR GOLDEN_PAGE VERSION
set -euo pipefail
source "$(dirname "$0")/missing_program.sh"
cmake=$1 build=$2 golden=$3 version=$4

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$cmake" --install "$build" --prefix "$scratch/prefix" >/dev/null

bin=$scratch/prefix/bin/sbpage
manpage=$(find "$scratch/prefix/share/man/man1" -name 'sbpage.1*')
completion=$scratch/prefix/share/bash-completion/completions/sbpage
for file in "$bin" "$manpage" "$scratch/prefix/share/doc/sbpage/LICENSE" "$completion"; do
  [ -f "$file" ] || { echo "not installed: ${file#"$scratch/prefix/"}"; exit 1; }
done

mkdir "$scratch/work"
(cd "$scratch/work" && "$bin" game 387 482)
cmp "$scratch/work/game.html" "$golden"

# What could not be checked for want of a program, said once the rest has
# passed.
missing=()

# bash-completion's loader, set as bash's default completion, sources the
# file named after the command from each XDG_DATA_DIRS folder the first time
# the command is completed; the completion it loads must then answer.
loader=/usr/share/bash-completion/bash_completion
if [ -f "$loader" ]; then
  mkdir "$scratch/site"
  printf 'project' >"$scratch/site/my game.sb"
  # shellcheck disable=SC2016 # expanded by the bash it runs in
  replies=$(cd "$scratch/site" &&
    env HOME="$scratch" BASH_COMPLETION_USER_DIR="$scratch/none" XDG_DATA_DIRS="$scratch/prefix/share" \
      bash --norc --noprofile -c '
        source "$1"
        [[ $(complete -p -D) =~ " -F "([^ ]+) ]] || { echo "bash-completion sets no default completion"; exit 1; }
        "${BASH_REMATCH[1]}" sbpage my sbpage
        [[ $(complete -p sbpage) =~ " -F "([^ ]+) ]] || { echo "no completion was loaded for sbpage"; exit 1; }
        COMP_WORDS=(sbpage my) COMP_CWORD=1 COMP_LINE="sbpage my" COMP_POINT=9
        "${BASH_REMATCH[1]}" sbpage my sbpage
        printf "%s\n" "${COMPREPLY[@]}"' loader "$loader" 2>&1)
  [ "$replies" = "my game" ] ||
    { echo "bash-completion did not load the installed completion for sbpage:"; echo "$replies"; exit 1; }
else
  missing+=("bash-completion is not installed: its loading of the completion was not tried")
fi

if ! command -v man >/dev/null || ! command -v groff >/dev/null; then
  missing_program "${missing[@]}" "man or groff is not installed: the man page was installed but not rendered"
fi
warnings=$(zcat -f "$manpage" | groff -man -ww -z 2>&1)
[ -z "$warnings" ] || { echo "groff warns about the man page:"; echo "$warnings"; exit 1; }
rendered=$(MANWIDTH=80 man -l "$manpage")
for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES; do
  grep -q "^$section" <<<"$rendered" || { echo "man page lacks $section"; exit 1; }
done
tail -n 1 <<<"$rendered" | grep -q "^sbpage $version " ||
  { echo "the man page's footer does not name sbpage $version:"; tail -n 1 <<<"$rendered"; exit 1; }

if [ "${#missing[@]}" -gt 0 ]; then
  missing_program "${missing[@]}"
fi
