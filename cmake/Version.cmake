# The version a build names: sbpage --version, the man page's footer, the
# Debian changelog, every package's version and every file name. It is
#  - X.Y.Z, project(VERSION), for the commit that the tag vX.Y.Z names,
#    and for the source tarball made from it;
#  - X.Y.Z+dev.gCOMMIT for any other commit, COMMIT its first 12 hex
#    digits: a development build after X.Y.Z, never taken for a release;
#  - X.Y.Z+dev.unknown where the tree names no commit (a copy of a
#    checkout without its .git).
# No hyphen, so that the one string is the version of the .deb (where a
# hyphen would start Debian's revision) and of the RPM (which refuses
# one), and dpkg and rpm both sort it after the X.Y.Z it follows. Nothing
# counted from the tags (git describe's -12-g...): a shallow clone has none,
# and a build of a commit gives the same string in every clone. The commit
# is 12 digits, not git's own abbreviation, whose length grows with the
# repository it is asked in.
# Whether the commit is the release is the one answer git describe gives
# in a checkout and git archive wrote into cmake/archive-commit in the
# source tarball (see .gitattributes): its nearest tag, v*, alone when that
# tag names the commit itself.
# It sets SBPAGE_VERSION, kept in the cache for scripts/release, which
# reads it off a configured tree.

set(commit "")
set(describe "")
if(EXISTS ${PROJECT_SOURCE_DIR}/.git AND GIT_FOUND)
  execute_process(
    COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-parse --verify --quiet HEAD^{commit}
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(
    COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} describe --tags --match v* --abbrev=12 HEAD
    OUTPUT_VARIABLE describe OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  # A tag made on the checked-out commit moves no HEAD: configure again
  # then too.
  execute_process(
    COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-parse --path-format=absolute --git-common-dir
    OUTPUT_VARIABLE common_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  foreach(ref_store packed-refs refs/tags)
    if(EXISTS "${common_dir}/${ref_store}")
      set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${common_dir}/${ref_store}")
    endif()
  endforeach()
else()
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/archive-commit archive_commit LIMIT_COUNT 1)
  if(archive_commit MATCHES "^([0-9a-f]+) ?(.*)$")
    set(commit ${CMAKE_MATCH_1})
    set(describe "${CMAKE_MATCH_2}")
  endif()
endif()

if(describe STREQUAL "v${PROJECT_VERSION}")
  set(version ${PROJECT_VERSION})
elseif(commit MATCHES "^[0-9a-f]+$")
  string(SUBSTRING ${commit} 0 12 commit)
  set(version ${PROJECT_VERSION}+dev.g${commit})
else()
  set(version ${PROJECT_VERSION}+dev.unknown)
endif()
set(SBPAGE_VERSION ${version} CACHE INTERNAL "The version this tree builds, as sbpage --version names it")
message(STATUS "sbpage: version ${SBPAGE_VERSION}")
