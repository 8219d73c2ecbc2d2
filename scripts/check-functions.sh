# What the checks of the artifacts (scripts/check-*) share, sourced by them:
# a refusal that names the check, the artifact and what is wrong, and the
# judgements that more than one kind of package makes.

# fails FILE WHY: the check refuses FILE.
fails() { echo "${0##*/}: $1: $2" >&2; exit 1; }
