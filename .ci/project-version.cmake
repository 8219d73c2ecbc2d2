# Prints the VERSION that project() is given in a CMakeLists.txt, as CMake
# itself reads the call: the file is run with a project() of its own
# standing in for CMake's, which a script can't call, and which takes the
# version and leaves the file there, before anything that only a
# configure can do. So CI and the checks share one reader of the version,
# and none of them parses the file's text.
# Usage: cmake -P .ci/project-version.cmake CMAKELISTS_FILE
if(NOT CMAKE_ARGC EQUAL 4)
  message(FATAL_ERROR "Usage: cmake -P project-version.cmake CMAKELISTS_FILE")
endif()
macro(project)
  cmake_parse_arguments(project "" VERSION "" ${ARGN})
  # A macro's return() leaves the file that called it.
  return()
endmacro()
include(${CMAKE_ARGV3})
if(NOT project_VERSION)
  message(FATAL_ERROR "${CMAKE_ARGV3}: no project() in it names a VERSION")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${project_VERSION})
