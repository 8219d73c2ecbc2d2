# The release date: the one moment that the man page, the Debian changelog
# and the time stamps in every package give, so that the same commit makes
# the same files wherever and whenever it is built. It is, in this order:
#  - SOURCE_DATE_EPOCH, when set (and not empty) while configuring, as
#    reproducible builds expect;
#  - the commit time of the commit built (cmake/Commit.cmake), in a git
#    checkout or a tree unpacked from the source tarball;
#  - else the time of this configure, said so, since such a tree (a copy of
#    a checkout without its .git) names no moment of its own.
# It sets SBPAGE_RELEASE_EPOCH (seconds since 1970, UTC) and the date in the
# forms its readers need: SBPAGE_RELEASE_DATE for a release's man page
# (2026-12-22) and SBPAGE_RELEASE_CHANGELOG_DATE for the Debian changelog
# (RFC 2822).

set(SBPAGE_RELEASE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(NOT SBPAGE_RELEASE_EPOCH STREQUAL "")
  set(release_date_origin "SOURCE_DATE_EPOCH")
  # The value ends up in generated CMake scripts and file headers: take
  # nothing but a number.
  if(NOT SBPAGE_RELEASE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be a number of seconds since 1970-01-01 UTC, not \"${SBPAGE_RELEASE_EPOCH}\"")
  endif()
elseif(commit_time)
  set(SBPAGE_RELEASE_EPOCH ${commit_time})
  set(release_date_origin "${commit_origin}")
else()
  string(TIMESTAMP SBPAGE_RELEASE_EPOCH "%s" UTC)
  set(release_date_origin "the time of this configure: set SOURCE_DATE_EPOCH for a date that lasts")
endif()

# sbpage_format_time(EPOCH FORMAT VARIABLE) sets VARIABLE to the moment
# EPOCH (seconds since 1970) in string(TIMESTAMP)'s FORMAT, in UTC.
# string(TIMESTAMP) formats SOURCE_DATE_EPOCH rather than the present when
# the variable is set; CMake formats times in the C locale, whatever the
# user's, so the names of days and months are the English ones the Debian
# changelog needs. Afterwards the variable is as it was: unset where it was
# unset, since the compilers CMake runs later read it too, and some reject
# it empty.
function(sbpage_format_time epoch format variable)
  set(had_source_date_epoch FALSE)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(had_source_date_epoch TRUE)
    set(saved_source_date_epoch "$ENV{SOURCE_DATE_EPOCH}")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  string(TIMESTAMP formatted "${format}" UTC)
  if(had_source_date_epoch)
    set(ENV{SOURCE_DATE_EPOCH} "${saved_source_date_epoch}")
  else()
    unset(ENV{SOURCE_DATE_EPOCH})
  endif()
  set(${variable} "${formatted}" PARENT_SCOPE)
endfunction()
sbpage_format_time(${SBPAGE_RELEASE_EPOCH} "%Y-%m-%d" SBPAGE_RELEASE_DATE)
sbpage_format_time(${SBPAGE_RELEASE_EPOCH} "%a, %d %b %Y %H:%M:%S +0000" SBPAGE_RELEASE_CHANGELOG_DATE)

# The release reads it from the cache, for the times in each file's SBOM.
set(SBPAGE_RELEASE_EPOCH ${SBPAGE_RELEASE_EPOCH} CACHE INTERNAL "The release date, in seconds since 1970, UTC")
message(STATUS "sbpage: release date ${SBPAGE_RELEASE_DATE}, from ${release_date_origin}")
