#!/usr/bin/env bash
# Every command block of README.md and CONTRIBUTING.md is marked, so that a
# reader's commands can't drift from what is run: each marker names the
# block and the script that runs it (tests/doc_block.sh prints a block by
# its name), or says why it is not run. Checks that every block has a
# marker, that names are not used twice in a file, and that each runner
# exists and asks for its block by name (a line that runs a block names it).
# Usage: doc_blocks_test.sh SOURCE_DIR
set -euo pipefail
top=$1
failures=0
fail() { echo "$*"; failures=$((failures + 1)); }

for doc in README.md CONTRIBUTING.md; do
  previous='' line_number=0 names=()
  while IFS= read -r line; do
    line_number=$((line_number + 1))
    where="$doc:$line_number"
    # An opening fence, of backticks or tildes, whose language is a
    # shell's, in any case: a block to type. In a list item the fence and
    # its marker are indented.
    if [[ $line =~ ^\ *(\`\`\`|~~~)[\`~]*\ *([A-Za-z-]+)([[:space:]]|$) ]] &&
      [[ ${BASH_REMATCH[2],,} =~ ^(sh|bash|shell|console|zsh|shell-session|sh-session)$ ]]; then
      previous=${previous#"${previous%%[! ]*}"}
      if [[ $previous =~ ^'<!-- block '([a-z0-9-]+)', run by '([^ ]+)' -->'$ ]]; then
        name=${BASH_REMATCH[1]} runner=${BASH_REMATCH[2]}
        if [ ! -f "$top/$runner" ]; then
          fail "$where: block $name names a runner that does not exist: $runner"
        elif ! grep -Eq "block.*[[:space:]\"']$name([[:space:]\"')]|\$)" "$top/$runner"; then
          fail "$where: $runner does not run the block $name (no line that runs a block names it)"
        fi
      elif [[ $previous =~ ^'<!-- block '([a-z0-9-]+)', not run: '.+' -->'$ ]]; then
        name=${BASH_REMATCH[1]}
      else
        fail "$where: a command block without a marker (<!-- block NAME, run by RUNNER -->) on the line before it"
        name=''
      fi
      if [ -n "$name" ]; then
        for seen in "${names[@]}"; do
          [ "$seen" != "$name" ] || fail "$where: a second block named $name"
        done
        names+=("$name")
      fi
    elif [[ ${previous#"${previous%%[! ]*}"} == '<!-- block '* ]]; then
      fail "$doc:$((line_number - 1)): a block marker with no command block after it"
    fi
    previous=$line
  done <"$top/$doc"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures problems with the command blocks"
  exit 1
fi
