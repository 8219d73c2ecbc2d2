#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a user gets there:
# a binary that writes the page, the README and the licence, a bash
# completion that bash-completion finds by the command's name, and a man
# page that man renders cleanly and that names the release it documents;
# each once, exactly the files of packaging/files/install, and nothing
# that only a Debian package wants, which the component debian alone
# installs: what packaging/files/deb holds beyond the install.
# Usage: install_test.sh CMAKE BUILD_DIR GOLDEN_PAGE VERSION
set -euo pipefail
source "$(dirname "$0")/../tests/missing_program.sh"
cmake=$1 build=$2 golden=$3 version=$4
lists=$(dirname "$0")/../packaging/files

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$cmake" --install "$build" --prefix "$scratch/prefix" >/dev/null

bin=$scratch/prefix/bin/sbpage
manpage=$(find "$scratch/prefix/share/man/man1" -name 'sbpage.1*')
completion=$scratch/prefix/share/bash-completion/completions/sbpage
# listing PREFIX: every file under it, by its path there.
listing() { (cd "$1" && find . -type f -printf '%P\n' | LC_ALL=C sort); }
# The man page and the changelog are gzipped where the build found gzip,
# as the lists name them.
gz=${manpage##*/sbpage.1}
# listed LIST: the files of packaging/files/LIST, as this build names them.
listed() { sed "s/\.gz\$/$gz/" "$lists/$1" | LC_ALL=C sort; }
diff <(listed install) <(listing "$scratch/prefix") ||
  { echo "the install holds other files than packaging/files/install names (< named, > installed)"; exit 1; }

# The component debian: the licence under the name Debian looks for, and
# the Debian changelog, whose entry names the release; in a .deb, whose
# prefix is /usr, they are what it holds beyond the install.
"$cmake" --install "$build" --prefix "$scratch/debian" --component debian >/dev/null
diff <(LC_ALL=C comm -23 <(listed deb) <(listed install | sed 's|^|usr/|')) <(listing "$scratch/debian" | sed 's|^|usr/|') ||
  { echo "the component debian holds other files than packaging/files/deb names beyond the install (< named, > installed)"; exit 1; }
cmp "$scratch/debian/share/doc/sbpage/copyright" "$scratch/prefix/share/doc/sbpage/LICENSE"
zcat -f "$scratch/debian/share/doc/sbpage/changelog$gz" | head -n 1 | grep -q "^sbpage ($version) " ||
  { echo "the Debian changelog's entry does not name $version"; exit 1; }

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
