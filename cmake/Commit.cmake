# The commit the tree is built from, which its release date and its version
# are read off: in a git checkout, from git; in a tree unpacked from the
# source tarball, which has no .git, from cmake/archive-commit, into which
# git archive wrote the same three answers (see .gitattributes), a file
# that survives unpacking with any tool and patching any other. It sets
#  - commit_time, its commit time (seconds since 1970, UTC);
#  - commit, its hash;
#  - commit_describe, git describe's answer: the nearest tag, v*, alone
#    when that tag names the commit itself;
#  - commit_origin, which of the two said so;
# all empty where the tree names no commit (a copy of a checkout without
# its .git).

set(commit_time "")
set(commit "")
set(commit_describe "")
set(commit_origin "")
if(EXISTS ${PROJECT_SOURCE_DIR}/.git AND GIT_FOUND)
  execute_process(
    COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --no-show-signature --format=%ct\ %H
    OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(
    COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} describe --tags --match v* --abbrev=12 HEAD
    OUTPUT_VARIABLE describe OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(head "${head} ${describe}")
  set(commit_origin "the HEAD commit")
  # A commit, checkout or reset moves HEAD and writes its log, and a tag
  # made on the checked-out commit moves no HEAD but writes the refs:
  # configure again then, so that the date and the version follow.
  execute_process(
    COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-parse --path-format=absolute --git-path logs/HEAD --git-common-dir
    OUTPUT_VARIABLE paths OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  string(REPLACE "\n" ";" paths "${paths}")
  list(GET paths 0 head_log)
  list(GET paths 1 common_dir)
  foreach(watched "${head_log}" "${common_dir}/packed-refs" "${common_dir}/refs/tags")
    if(EXISTS "${watched}")
      set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${watched}")
    endif()
  endforeach()
else()
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/archive-commit head LIMIT_COUNT 1)
  set(commit_origin "the commit the source tarball was made from")
endif()
if(head MATCHES "^([0-9]+) ([0-9a-f]+) ?(.*)$")
  set(commit_time ${CMAKE_MATCH_1})
  set(commit ${CMAKE_MATCH_2})
  set(commit_describe "${CMAKE_MATCH_3}")
else()
  set(commit_origin "")
endif()
