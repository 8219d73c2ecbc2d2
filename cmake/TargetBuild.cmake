# With SBPAGE_TARGET_TOOLCHAIN, this tree also makes a cross build of
# sbpage in target/, so that one configure, one build and one ctest (one
# preset) test the binary a user of that system gets: the tests stay
# programs of this machine and run it through the emulator the toolchain
# names. The target tree is configured now, because the tests read its
# sbpage-target.cmake when they are configured; ExternalProject only builds
# it, with the generator's own command, so that make's jobserver reaches it.
if(NOT SBPAGE_TARGET_TOOLCHAIN)
  return()
endif()
if(SBPAGE_SANITIZE)
  message(FATAL_ERROR "SBPAGE_SANITIZE is for this machine's build, not for SBPAGE_TARGET_TOOLCHAIN")
endif()
get_filename_component(toolchain ${SBPAGE_TARGET_TOOLCHAIN} ABSOLUTE)
set(sbpage_target_tree ${PROJECT_BINARY_DIR}/target)

# A tree keeps the compiler it was first configured with, whatever toolchain
# comes later; a target tree made for another toolchain is started afresh.
if(EXISTS ${sbpage_target_tree}/CMakeCache.txt)
  load_cache(${sbpage_target_tree} READ_WITH_PREFIX previous_ CMAKE_TOOLCHAIN_FILE)
  if(NOT previous_CMAKE_TOOLCHAIN_FILE STREQUAL toolchain)
    message(STATUS "sbpage: the target tree was made with ${previous_CMAKE_TOOLCHAIN_FILE}; starting it afresh")
    file(REMOVE_RECURSE ${sbpage_target_tree})
  endif()
endif()

# The settings that shape the binary and its packages go on to the target.
set(target_settings -DBUILD_TESTING=OFF)
foreach(setting CMAKE_BUILD_TYPE CMAKE_COMPILE_WARNING_AS_ERROR SBPAGE_STATIC SBPAGE_MAINTAINER)
  list(APPEND target_settings "-D${setting}=${${setting}}")
endforeach()
message(STATUS "sbpage: configuring the target tree for ${toolchain}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${sbpage_target_tree}
          -G ${CMAKE_GENERATOR} -DCMAKE_TOOLCHAIN_FILE=${toolchain} ${target_settings}
  OUTPUT_FILE ${PROJECT_BINARY_DIR}/target-configure.log
  ERROR_FILE ${PROJECT_BINARY_DIR}/target-configure.log
  RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  file(READ ${PROJECT_BINARY_DIR}/target-configure.log log)
  message(FATAL_ERROR "sbpage: the target tree did not configure:\n${log}")
endif()

include(ExternalProject)
ExternalProject_Add(sbpage_target
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${sbpage_target_tree}
  CONFIGURE_COMMAND ""
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)
