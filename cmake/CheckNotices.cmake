# Fails when a package lacks the notice of a library that the link copied
# into its binary. The link's map names every file the binary took code
# from: each archive a member was taken from, and each object file. Each
# such file that is neither the tree's own (which the map names relative to
# the tree) nor the compiler's runtime (libgcc, libstdc++, crtbegin: the GCC
# Runtime Library Exception asks for no notice) belongs to a Debian
# package, which dpkg-query names; the package must then hold that
# package's copyright file, byte for byte, under any name.
#
# cpack runs this on the staged files of each package, after installing
# them (CPACK_PRE_BUILD_SCRIPTS), with what CPackProjectConfig.cmake says of
# the tree; a tree whose link copies in no library (a dynamic Linux build)
# writes no map and is not checked. By hand, or from a test:
#
#   cmake -DMAP=sbpage.map -DCONTENTS=folder -DRUNTIME=folder \
#         -DDPKG_QUERY=/usr/bin/dpkg-query -P cmake/CheckNotices.cmake
#
# RUNTIME is the folder of the compiler's own runtime files.

if(CPACK_TEMPORARY_DIRECTORY)
  if(NOT SBPAGE_LINK_MAP)
    return()
  endif()
  set(MAP ${SBPAGE_LINK_MAP})
  set(CONTENTS ${CPACK_TEMPORARY_DIRECTORY})
  set(RUNTIME ${SBPAGE_COMPILER_RUNTIME})
  set(DPKG_QUERY ${SBPAGE_DPKG_QUERY})
  set(package ${CPACK_PACKAGE_FILE_NAME})
else()
  set(package ${CONTENTS})
endif()
if(NOT DPKG_QUERY)
  message(WARNING "sbpage: dpkg-query was not found, so the notices in ${package} were not "
    "checked against the libraries its binary links")
  return()
endif()
if(NOT EXISTS "${MAP}")
  message(FATAL_ERROR "sbpage: there is no link map ${MAP}, to check the notices of ${package} against: build sbpage first")
endif()

# The lines that name an archive member the link took, and the files it
# loaded: of those, the archives are left to their members, since the
# link may have taken nothing from one.
file(STRINGS ${MAP} lines REGEX "^(LOAD /|/[^ \t(]+\\.a\\()")
set(linked "")
foreach(line IN LISTS lines)
  if(line MATCHES "^(/[^ \t(]+\\.a)\\(")
    set(file ${CMAKE_MATCH_1})
  elseif(line MATCHES "^LOAD (/.*)$")
    set(file ${CMAKE_MATCH_1})
    if(file MATCHES "\\.a$")
      continue()
    endif()
  endif()
  get_filename_component(file "${file}" ABSOLUTE)
  list(APPEND linked "${file}")
endforeach()
list(REMOVE_DUPLICATES linked)
if(NOT linked)
  message(FATAL_ERROR "sbpage: ${MAP} names no file that the link took code from: is it a link map?")
endif()
get_filename_component(RUNTIME "${RUNTIME}" REALPATH)

# The checksum of every file in the package, for the notices to be among.
file(GLOB_RECURSE contents "${CONTENTS}/*")
set(held "")
foreach(file IN LISTS contents)
  file(SHA256 "${file}" sum)
  list(APPEND held ${sum})
endforeach()

set(missing "")
set(carried "")
foreach(file IN LISTS linked)
  get_filename_component(real "${file}" REALPATH)
  string(FIND "${real}" "${RUNTIME}/" at)
  if(at EQUAL 0)
    continue()
  endif()
  # dpkg knows a file by the path its package installs it as, which may
  # run through a symbolic link (merged /usr) that the map's path does not.
  foreach(path IN ITEMS "${file}" "${real}")
    execute_process(COMMAND ${DPKG_QUERY} -S "${path}"
      OUTPUT_VARIABLE owner ERROR_QUIET RESULT_VARIABLE not_found)
    if(NOT not_found)
      break()
    endif()
  endforeach()
  # PACKAGE[:ARCH]: PATH; a file of several packages names the first.
  if(not_found OR NOT owner MATCHES "^([^:, \n]+)(:[^:, \n]+)?[:,] ")
    message(FATAL_ERROR "sbpage: the link took code from ${file}, which no Debian package installs, "
      "so ${package} can't be checked for its notice")
  endif()
  set(owner ${CMAKE_MATCH_1}${CMAKE_MATCH_2})
  set(notice /usr/share/doc/${CMAKE_MATCH_1}/copyright)
  if(NOT EXISTS ${notice})
    message(FATAL_ERROR "sbpage: the link took code from ${file}, of ${owner}, which has no ${notice}")
  endif()
  file(SHA256 ${notice} sum)
  list(FIND held ${sum} at)
  if(at EQUAL -1)
    list(APPEND missing "${owner}'s ${notice}, for ${file}")
  else()
    list(APPEND carried "${owner}")
  endif()
endforeach()
if(missing)
  list(REMOVE_DUPLICATES missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "sbpage: ${package} lacks the notice of a library that the link copied into its binary:\n  ${missing}")
endif()
if(carried)
  list(REMOVE_DUPLICATES carried)
  list(JOIN carried ", " carried)
  message(STATUS "sbpage: ${package} carries the notice of each library its binary links: ${carried}")
else()
  message(STATUS "sbpage: ${package}'s binary links only the compiler's runtime, which needs no notice")
endif()
