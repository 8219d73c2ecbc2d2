# What the tables of doctored inputs share (checks/*_refusals_test.sh and
# checks/ci_phases_test.sh), sourced by them after tests/missing_program.sh:
# the judgement of one line of a table, each failure printed and counted
# in $failures.

# judged CASE EXPECTED COMMAND...: COMMAND passes where EXPECTED is empty,
# and otherwise fails, saying EXPECTED among what it prints. A check that
# skips (77: a program it needs is missing) skips the table.
judged() {
  local case=$1 expected=$2 status=0 said
  shift 2
  said=$("$@" 2>&1 </dev/null) || status=$?
  [ "$status" != 77 ] || missing_program "$case: $said"
  if [ -z "$expected" ] && [ "$status" = 0 ]; then return; fi
  if [ -n "$expected" ] && [ "$status" != 0 ] && [[ $said == *"$expected"* ]]; then return; fi
  echo "$case: exited $status, saying: $said"
  echo "  not: ${expected:-a pass}"
  failures=$((failures + 1))
}

# changed CASE ORIGINAL DOCTORED: whether the case's change made DOCTORED
# differ from ORIGINAL; a change that changes nothing is a fault of the
# table, which would judge the sound file.
changed() {
  ! cmp -s "$2" "$3" && return
  echo "$1: the change changes nothing in ${2##*/}"
  failures=$((failures + 1))
  return 1
}

# copy_of_tree SOURCE COPY: the source tree SOURCE, without its git data,
# build trees and dist/, in the new folder COPY.
copy_of_tree() {
  mkdir "$2"
  tar -C "$1" --exclude=./.git --exclude='./build*' --exclude=./dist -cf - . | tar -C "$2" -xf -
}

# doctored_files SOURCE COPY COMMAND...: each line of standard input, a
# FILE, a sed expression and what COMMAND must say, between tabs, is a
# case: FILE of COPY, a copy of the tree SOURCE, changed by the
# expression, is judged by COMMAND, then put back as it was.
doctored_files() {
  local source=$1 copy=$2 file change expected
  shift 2
  while IFS=$'\t' read -r file change expected; do
    sed "$change" "$source/$file" >"$copy/$file"
    if changed "$file, $change" "$source/$file" "$copy/$file"; then
      judged "$file, $change" "$expected" "$@"
    fi
    cp "$source/$file" "$copy/$file"
  done
}
