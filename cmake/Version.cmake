# The version a build names: sbpage --version, the man page's footer, the
# Debian changelog, every package's version and every file name. It is
#  - X.Y.Z, project(VERSION), for the commit that the tag vX.Y.Z names,
#    and for the source tarball made from it;
#  - X.Y.Z+dev.TIME.gCOMMIT for any other commit, TIME its commit time in
#    UTC (20270103T042404) and COMMIT its first 12 hex digits: a
#    development build after X.Y.Z, never taken for a release;
#  - X.Y.Z+dev.unknown where the tree names no commit (a copy of a
#    checkout without its .git).
# No hyphen, so that the one string is the version of the .deb (where a
# hyphen would start Debian's revision) and of the RPM (which refuses
# one), and dpkg, rpm and pacman's vercmp all sort it after the X.Y.Z it
# follows and before the next release. The time comes before the commit so
# that they sort the builds of two commits by their commit times, as the
# commits were made, where a hash alone sorts them at random; of two
# commits made in the same second, the hashes still decide, which says
# nothing of which came first. Nothing counted from the tags (git
# describe's -12-g...): a shallow clone has none, and a build of a commit
# gives the same string in every clone. The commit is 12 digits, not git's
# own abbreviation, whose length grows with the repository it is asked in.
# The time is formatted by sbpage_format_time (cmake/ReleaseDate.cmake).
# Whether the commit is the release is git describe's answer for it
# (cmake/Commit.cmake): its nearest tag, v*, alone when that tag names the
# commit itself.
# It sets SBPAGE_VERSION, kept in the cache for scripts/release, which
# reads it off a configured tree.

if(commit_describe STREQUAL "v${PROJECT_VERSION}")
  set(version ${PROJECT_VERSION})
elseif(commit)
  string(SUBSTRING ${commit} 0 12 short_commit)
  sbpage_format_time(${commit_time} "%Y%m%dT%H%M%S" commit_moment)
  set(version ${PROJECT_VERSION}+dev.${commit_moment}.g${short_commit})
else()
  set(version ${PROJECT_VERSION}+dev.unknown)
endif()
set(SBPAGE_VERSION ${version} CACHE INTERNAL "The version this tree builds, as sbpage --version names it")
message(STATUS "sbpage: version ${SBPAGE_VERSION}")
