# Writes the source tarball NAME.tar.gz into OUTPUT_DIR: exactly the files
# git tracks at HEAD, under NAME/, as git archive writes them (every
# member dated with the commit time, owner 0/0, in git's order) and
# compressed by gzip -n (no name or time in the header), so that every
# clone of a commit gives the same bytes. A tree whose tracked files differ
# from HEAD is refused: the tarball would not hold what the build built.
# Run by the dist_source target:
#   cmake -DGIT=... -DGZIP=... -DSOURCE_DIR=... -DNAME=... -DOUTPUT_DIR=... -P SourceTarball.cmake

if(NOT EXISTS "${SOURCE_DIR}/.git")
  message(FATAL_ERROR "${SOURCE_DIR} is not a git checkout: the source tarball is made from one")
endif()
if(NOT GIT OR NOT GZIP)
  message(FATAL_ERROR "the source tarball needs git and gzip (found: git \"${GIT}\", gzip \"${GZIP}\")")
endif()

execute_process(
  COMMAND "${GIT}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
  OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status_result)
if(NOT status_result EQUAL 0)
  message(FATAL_ERROR "git status failed in ${SOURCE_DIR}")
endif()
if(changes)
  message(FATAL_ERROR "tracked files in ${SOURCE_DIR} differ from HEAD; commit or stash them, since the source tarball holds HEAD:\n${changes}")
endif()

# Written under a temporary name, so that a failure leaves no tarball that
# looks whole. git's defaults for the members' modes and line ends are
# pinned against the user's own settings.
set(tarball "${OUTPUT_DIR}/${NAME}.tar.gz")
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
execute_process(
  COMMAND "${GIT}" -C "${SOURCE_DIR}" -c tar.umask=002 -c core.autocrlf=false
          archive --format=tar --prefix=${NAME}/ HEAD
  COMMAND "${GZIP}" -9n
  OUTPUT_FILE "${tarball}.tmp"
  RESULTS_VARIABLE results)
if(NOT results STREQUAL "0;0")
  file(REMOVE "${tarball}.tmp")
  message(FATAL_ERROR "git archive | gzip failed: exit statuses ${results}")
endif()
file(RENAME "${tarball}.tmp" "${tarball}")
message(STATUS "Source tarball: ${tarball}")
