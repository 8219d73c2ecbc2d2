# The release date: the one moment that the man page, the Debian changelog
# and the time stamps in every package give, so that the same commit makes
# the same files wherever and whenever it is built. It is, in this order:
#  - SOURCE_DATE_EPOCH, when set (and not empty) while configuring, as
#    reproducible builds expect;
#  - in a git checkout, the commit time of HEAD;
#  - in a tree unpacked from the source tarball, the commit time that
#    git archive wrote into cmake/archive-commit-time (see .gitattributes),
#    which survives unpacking with any tool and patching any other file;
#  - else the time of this configure, said so, since such a tree (a copy of
#    a checkout without its .git) names no moment of its own.
# It sets SBPAGE_RELEASE_EPOCH (seconds since 1970, UTC) and the date in the
# forms its readers need: SBPAGE_RELEASE_DATE for the man page (2026-12-22)
# and SBPAGE_RELEASE_CHANGELOG_DATE for the Debian changelog (RFC 2822).

set(SBPAGE_RELEASE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(NOT SBPAGE_RELEASE_EPOCH STREQUAL "")
  set(release_date_origin "SOURCE_DATE_EPOCH")
  # The value ends up in generated CMake scripts and file headers: take
  # nothing but a number.
  if(NOT SBPAGE_RELEASE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be a number of seconds since 1970-01-01 UTC, not \"${SBPAGE_RELEASE_EPOCH}\"")
  endif()
else()
  if(EXISTS ${PROJECT_SOURCE_DIR}/.git AND GIT_FOUND)
    execute_process(
      COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --no-show-signature --format=%ct
      OUTPUT_VARIABLE head_commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE git_result ERROR_QUIET)
    if(git_result EQUAL 0 AND head_commit_time MATCHES "^[0-9]+$")
      set(SBPAGE_RELEASE_EPOCH ${head_commit_time})
      set(release_date_origin "the HEAD commit")
      # A commit, checkout or reset moves HEAD and writes its log: configure
      # again then, so that the date follows.
      execute_process(
        COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-parse --path-format=absolute --git-path logs/HEAD
        OUTPUT_VARIABLE head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(EXISTS "${head_log}")
        set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${head_log})
      endif()
    endif()
  endif()
  if(SBPAGE_RELEASE_EPOCH STREQUAL "")
    file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/archive-commit-time archive_commit_time LIMIT_COUNT 1)
    if(archive_commit_time MATCHES "^[0-9]+$")
      set(SBPAGE_RELEASE_EPOCH ${archive_commit_time})
      set(release_date_origin "the commit the source tarball was made from")
    endif()
  endif()
  if(SBPAGE_RELEASE_EPOCH STREQUAL "")
    string(TIMESTAMP SBPAGE_RELEASE_EPOCH "%s" UTC)
    set(release_date_origin "the time of this configure: set SOURCE_DATE_EPOCH for a date that lasts")
  endif()
endif()

# string(TIMESTAMP) formats SOURCE_DATE_EPOCH rather than the present when
# the variable is set; CMake formats times in the C locale, whatever the
# user's, so the names of days and months are the English ones both formats
# need. Afterwards the variable is as it was: unset where it was unset,
# since the compilers CMake runs later read it too, and some reject it empty.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(saved_source_date_epoch "$ENV{SOURCE_DATE_EPOCH}")
endif()
set(ENV{SOURCE_DATE_EPOCH} ${SBPAGE_RELEASE_EPOCH})
string(TIMESTAMP SBPAGE_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP SBPAGE_RELEASE_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
if(DEFINED saved_source_date_epoch)
  set(ENV{SOURCE_DATE_EPOCH} "${saved_source_date_epoch}")
else()
  unset(ENV{SOURCE_DATE_EPOCH})
endif()

message(STATUS "sbpage: release date ${SBPAGE_RELEASE_DATE}, from ${release_date_origin}")
