# What the suite of the binary (tests/) and the checks of the source tree
# (checks/) share: the switch that turns a missing program into a failure,
# and the two kinds of test that honour it. The top level includes it too,
# for the one test that says why it built no suite.

# With SBPAGE_REQUIRE_TOOLS, as every CI preset sets it, a test that would be
# skipped for want of a program fails instead. It is read here alone: the
# C++ tests get it from test_config.h, the script tests from their
# environment, which always holds it, so that the caller's own is not read.
option(SBPAGE_REQUIRE_TOOLS "Fail, rather than skip, every test whose program is missing" OFF)
if(SBPAGE_REQUIRE_TOOLS)
  set(missing_tool FAIL)
  set(require_tools 1)
else()
  set(missing_tool SKIP)
  set(require_tools 0)
endif()

# A test that only says why a test, or the suite, can't run here; `verdict`
# is FAIL or SKIP. A suite that is not built fails, so that ctest never
# passes having tested nothing.
function(sbpage_test_unavailable name verdict why)
  message("sbpage: ${name}: ${why}")
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "${why}")
  set_tests_properties(${name} PROPERTIES ${verdict}_REGULAR_EXPRESSION ".")
endfunction()

# A script test, which exits 77 (skipped) when this machine lacks a program
# it needs, or fails where SBPAGE_REQUIRE_TOOLS says every one is required.
function(sbpage_script_test name)
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES
    SKIP_RETURN_CODE 77 ENVIRONMENT SBPAGE_REQUIRE_TOOLS=${require_tools})
endfunction()
