# bash completion for sbpage.
#
# The first argument completes to the projects: each .sb file's path without
# its .sb, and every folder, so that one can descend into it. The height and
# the width are the user's own numbers, so nothing is offered for them or for
# any later word.
#
# The command line is read here rather than taken from COMP_WORDS, which
# splits a name at ':' or '=', and the word is unquoted here rather than by
# compgen -f, which unquotes it only in an interactive shell, and there
# unquotes again a name that holds a double quote. Nothing the user typed
# is ever evaluated.

# Reads COMP_LINE up to the cursor as the shell will split and unquote it,
# expanding nothing. Sets the caller's `argument` (the number of the word
# under the cursor, the command being 0), `word` (that word, unquoted),
# `cut` (how many of its characters come before the part readline replaces:
# readline starts its word after an unquoted COMP_WORDBREAKS character or at
# a quote still open) and `tilde` (set when the word starts with a bare ~).
_sbpage_read_line() {
  local line=${COMP_LINE:0:COMP_POINT} breaks=${COMP_WORDBREAKS-}
  local char next quote='' quote_start=0 in_word='' i=0
  argument=0 word='' cut=0 tilde=''
  while ((i < ${#line})); do
    char=${line:i:1}
    ((i += 1))
    if [[ $quote == "'" ]]; then
      if [[ $char == "'" ]]; then quote=''; else word+=$char; fi
    elif [[ $char == \\ ]]; then
      # Inside double quotes a backslash quotes only these four.
      next=${line:i:1}
      if [[ $quote == '"' && $next != [\$\`\"\\] ]]; then
        word+=$char
      else
        word+=$next
        ((i += 1))
      fi
      in_word=1
    elif [[ $quote == '"' ]]; then
      if [[ $char == '"' ]]; then quote=''; else word+=$char; fi
    elif [[ $char == [\'\"] ]]; then
      quote=$char quote_start=${#word} in_word=1
    elif [[ $char == [$' \t\n'] ]]; then
      if [[ $in_word ]]; then
        ((argument += 1))
        word='' cut=0 tilde='' in_word=''
      fi
    else
      [[ $char == '~' && ! $in_word ]] && tilde=1
      word+=$char in_word=1
      [[ $breaks == *"$char"* ]] && cut=${#word}
    fi
  done
  if [[ $quote ]]; then cut=$quote_start; fi
}

# Prints, each ending in a NUL, the project names and the folders whose
# paths start with $1, folders with a / after them. Runs in a subshell so
# that the shell options it needs leave the user's own untouched: a pattern
# that matches nothing gives nothing, hidden names wait for a typed dot, and
# a name ending in .SB is no project, since sbpage adds .sb.
_sbpage_projects() (
  shopt -s nullglob
  shopt -u failglob dotglob nocasematch
  local path
  for path in "$1"*; do
    # Bash before 5.2 globs . and .. too once a dot is typed.
    [[ ${path##*/} == . || ${path##*/} == .. ]] && continue
    if [[ -d $path ]]; then
      printf '%s/\0' "$path"
    elif [[ $path == *.sb && ${path%.sb} == "$1"* ]]; then
      printf '%s\0' "${path%.sb}"
    fi
  done
)

_sbpage() {
  local argument word cut tilde
  COMPREPLY=()
  _sbpage_read_line
  ((argument == 1)) || return 0

  # The shell turns a leading ~/ into the home folder; the replies keep ~/.
  local prefix=$word in_home=''
  if [[ $tilde && $word == \~/* ]]; then prefix=$HOME/${word:2} in_home=1; fi
  local reply
  while IFS= read -r -d '' reply; do
    if [[ $in_home ]]; then reply=\~/${reply:${#HOME}+1}; fi
    # Under -o filenames readline itself puts a / after a reply that names
    # a folder, and neither a space nor a closing quote; a second / would
    # show in a list and before the text after the cursor. It finds the
    # folder by the reply's path, which a reply cut short is not, so that
    # one keeps its own /.
    if ((cut == 0)); then reply=${reply%/}; fi
    COMPREPLY+=("${reply:cut}")
  done < <(_sbpage_projects "$prefix")

  # A lone folder cut short takes no space after it either, so that the
  # next Tab goes into it.
  if ((${#COMPREPLY[@]} == 1)) && [[ ${COMPREPLY[0]} == */ ]]; then
    compopt -o nospace
  fi
}

complete -F _sbpage -o filenames sbpage
