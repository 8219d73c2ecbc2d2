# Writes the source tarball NAME.tar.gz into OUTPUT_DIR: exactly the files
# git tracks at HEAD, under NAME/, as git archive writes them (every
# member dated with the commit time, owner 0/0, in git's order) and
# compressed by gzip -n (no name or time in the header), so that every
# clone of a commit gives the same bytes. A tree whose tracked files differ
# from HEAD is refused: the tarball would not hold what the build built.
# Beside them, NAME/sbpage.spdx: what reuse spdx says of those files'
# licences and copyright, made of an export of HEAD, so that no untracked
# file of the checkout counts. reuse names the document after its folder
# and gives it a random namespace and the time of the run; here its name
# is NAME, its namespace the commit's, its time the release date
# (CREATED, as SPDX writes a time), so that the tarball stays the same
# bytes.
# Run by the dist_source target:
#   cmake -DGIT=... -DGZIP=... -DREUSE=... -DSOURCE_DIR=... -DNAME=... -DOUTPUT_DIR=...
#         -DCREATED=... -DHOMEPAGE=... -P SourceTarball.cmake

if(NOT EXISTS "${SOURCE_DIR}/.git")
  message(FATAL_ERROR "${SOURCE_DIR} is not a git checkout: the source tarball is made from one")
endif()
if(NOT GIT OR NOT GZIP OR NOT REUSE)
  message(FATAL_ERROR "the source tarball needs git, gzip and reuse (Debian: apt-get install reuse), found: git \"${GIT}\", gzip \"${GZIP}\", reuse \"${REUSE}\"")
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

# git's defaults for the members' modes and line ends are pinned against
# the user's own settings.
set(archive "${GIT}" -C "${SOURCE_DIR}" -c tar.umask=002 -c core.autocrlf=false archive --format=tar)

set(export "${OUTPUT_DIR}/${NAME}.export")
file(REMOVE_RECURSE "${export}")
file(MAKE_DIRECTORY "${export}")
execute_process(COMMAND ${archive} --output=${export}.tar HEAD RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "git archive failed: exit status ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${export}.tar WORKING_DIRECTORY "${export}")
execute_process(COMMAND "${REUSE}" --root . spdx WORKING_DIRECTORY "${export}"
  OUTPUT_VARIABLE spdx ERROR_VARIABLE reuse_said RESULT_VARIABLE result)
file(REMOVE_RECURSE "${export}" "${export}.tar")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "reuse spdx failed: ${reuse_said}")
endif()
execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse HEAD
  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE "\nDocumentName: [^\n]*" "\nDocumentName: ${NAME}" spdx "${spdx}")
string(REGEX REPLACE "\nDocumentNamespace: [^\n]*" "\nDocumentNamespace: ${HOMEPAGE}spdx/${commit}" spdx "${spdx}")
string(REGEX REPLACE "\nCreated: [^\n]*" "\nCreated: ${CREATED}" spdx "${spdx}")

# Written under a temporary name, so that a failure leaves no tarball that
# looks whole.
set(tarball "${OUTPUT_DIR}/${NAME}.tar.gz")
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
execute_process(
  COMMAND ${archive} --prefix=${NAME}/ "--add-virtual-file=${NAME}/sbpage.spdx:${spdx}" HEAD
  COMMAND "${GZIP}" -9n
  OUTPUT_FILE "${tarball}.tmp"
  RESULTS_VARIABLE results)
if(NOT results STREQUAL "0;0")
  file(REMOVE "${tarball}.tmp")
  message(FATAL_ERROR "git archive | gzip failed: exit statuses ${results}")
endif()
file(RENAME "${tarball}.tmp" "${tarball}")
message(STATUS "Source tarball: ${tarball}")
