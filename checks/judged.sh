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
  said=$("$@" 2>&1) || status=$?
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
