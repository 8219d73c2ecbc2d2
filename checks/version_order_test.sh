#!/usr/bin/env bash
# Checks that development versions sort as their commits were made. In a
# scratch repository of this tree, a commit is made at each committer date
# of the table below, in turn, and configured: its version must be valid
# for a .deb, an RPM and an Arch package, name its commit time in UTC and
# its commit, and sort after the version before it for dpkg, rpm and
# pacman's vercmp; a commit of the same second as the one before must give
# the same version but for the hash. The commit tagged vX.Y.Z must build
# as X.Y.Z, which sorts before every development version and each of them
# before the next patch release; and the source tarballs of the release
# and of a development commit must build as the commits do.
# Usage: version_order_test.sh SOURCE_DIR CMAKE GENERATOR PROJECT_VERSION
set -euo pipefail
source=$1 cmake=$2 generator=$3 project_version=$4
source "$source/tests/missing_program.sh"
for program in git dpkg rpm vercmp; do
  command -v "$program" >/dev/null ||
    missing_program "$program is not installed: the order of development versions was not checked"
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
repo=$scratch/repo
mkdir "$repo"
tar -C "$source" --exclude=./.git --exclude='./build*' --exclude=./dist -cf - . | tar -C "$repo" -xf -
export GIT_AUTHOR_NAME=sbpage GIT_AUTHOR_EMAIL=sbpage@example.invalid GIT_COMMITTER_NAME=sbpage \
  GIT_COMMITTER_EMAIL=sbpage@example.invalid GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1
git -c init.defaultBranch=main -C "$repo" init -q
git -C "$repo" add -A

# version_of TREE: the version that the configured tree TREE builds.
version_of() { sed -n 's/^SBPAGE_VERSION:INTERNAL=//p' "$1/CMakeCache.txt"; }
# configured DIR TREE: the version of DIR, configured into TREE, in a time
# zone six hours west of UTC, where a time formatted in local time shows.
configured() {
  TZ=WEST+06 "$cmake" -S "$1" -B "$2" -G "$generator" -DBUILD_TESTING=OFF >"$scratch/configure.log" 2>&1 ||
    { cat "$scratch/configure.log"; exit 1; }
  version_of "$2"
}
# sorts_before A B: whether dpkg, rpm and vercmp all put A before B; says
# which do not.
sorts_before() {
  local verdict=0
  dpkg --compare-versions "$1" lt "$2" || { echo "dpkg sorts $1 not before $2"; verdict=1; }
  [ "$(rpm --eval "%{lua: print(rpm.vercmp('$1', '$2'))}")" = -1 ] || { echo "rpm sorts $1 not before $2"; verdict=1; }
  [ "$(vercmp "$1" "$2")" = -1 ] || { echo "vercmp sorts $1 not before $2"; verdict=1; }
  return "$verdict"
}

failures=0
fail() { echo "$*"; failures=$((failures + 1)); }
# A development version, its time and its commit apart.
development='^'${project_version//./\\.}'\+dev\.([0-9]{8}T[0-9]{6})\.g([0-9a-f]{12})$'
previous= all=()
while read -r date after _; do
  GIT_COMMITTER_DATE=$date git -C "$repo" commit -q --allow-empty -m "$date"
  version=$(configured "$repo" "$scratch/tree")
  [[ $version =~ $development ]] || { fail "the commit of $date builds as $version"; continue; }
  time=${BASH_REMATCH[1]} commit=${BASH_REMATCH[2]}
  # rpm and Arch's makepkg refuse a hyphen, makepkg a colon too.
  dpkg --validate-version "$version" && [[ $version != *[-:]* ]] ||
    fail "the commit of $date builds as $version, which a .deb, an RPM or an Arch package can't carry"
  [ "$time" = "$(TZ=UTC0 date -d "$date" +%Y%m%dT%H%M%S)" ] && [ "$commit" = "$(git -C "$repo" rev-parse HEAD | cut -c1-12)" ] ||
    fail "the commit of $date builds as $version, not its time in UTC and its commit"
  case $after in
    first) ;;
    later) sorts_before "$previous" "$version" || fail "the commit of $date, later, does not sort after the one before" ;;
    same) [ "${version%.g*}" = "${previous%.g*}" ] && [ "$version" != "$previous" ] ||
            fail "two commits of one second build as $previous and $version, not as one time with two hashes" ;;
  esac
  previous=$version
  all+=("$version")
done <<'EOF'
2001-09-09T01:46:39+00:00 first  the last second whose time since 1970 has nine digits
2001-09-09T01:46:40+00:00 later  the first with ten
2001-09-09T01:46:40+00:00 same   a second commit in that second
2001-09-08T20:00:00-06:00 later  a later moment whose own day, west of UTC, is the day before
2001-09-09T09:59:59+00:00 later  the last second of the hour 9
2001-09-09T10:00:00+00:00 later  the first of the hour 10
2001-09-09T23:59:59+00:00 later  the last second of the day in UTC
2001-09-10T14:00:00+14:00 later  the first of the next, east of UTC
2026-12-31T23:59:59+00:00 later  the last second of a year
2027-01-01T00:00:00+00:00 later  the first of the next
EOF

# The release, then its source tarball and a development commit's.
git -C "$repo" tag "v$project_version"
release=$(configured "$repo" "$scratch/tree")
[ "$release" = "$project_version" ] || fail "the commit tagged v$project_version builds as $release"
next=$(awk -F. '{ print $1 "." $2 "." $3 + 1 }' <<<"$project_version")
for version in "${all[@]}"; do
  sorts_before "$release" "$version" || fail "a development version sorts before its release, $release"
  sorts_before "$version" "$next" || fail "a development version sorts after the next release, $next"
done
GIT_COMMITTER_DATE=2027-01-03T04:24:04+00:00 git -C "$repo" commit -q --allow-empty -m "after the release"
for commit in "v$project_version" main; do
  git -C "$repo" checkout -q "$commit"
  expected=$(configured "$repo" "$scratch/tree")
  rm -rf "$scratch/tree/packages" "$scratch/unpacked"
  "$cmake" --build "$scratch/tree" --target dist_source >/dev/null
  mkdir "$scratch/unpacked"
  tar -xzf "$scratch/tree/packages/sbpage-$expected.tar.gz" -C "$scratch/unpacked"
  actual=$(configured "$scratch/unpacked/sbpage-$expected" "$scratch/unpacked/tree")
  [ "$actual" = "$expected" ] || fail "the source tarball of $commit builds as $actual, not $expected"
done
[ "$failures" -eq 0 ]
