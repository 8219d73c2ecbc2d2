# Runs the sbpage under test once, through its emulator where it has one,
# before any test does, and checks that it says its usage line: a binary
# that is missing or does not start is then one plain failure. The output
# goes to a file, not to ctest: what an emulator leaves running (Wine's
# services on its first start) would hold ctest's pipe open and keep it
# waiting long after the tool has ended.
# Usage: cmake -DCOMMAND=<emulator;args;binary> -DBINARY=<binary> -DLOG=<file> -P tool_runs.cmake
if(NOT EXISTS "${BINARY}")
  message(FATAL_ERROR "there is no sbpage at ${BINARY} to test: build it first")
endif()
execute_process(COMMAND ${COMMAND} OUTPUT_FILE ${LOG} ERROR_FILE ${LOG}.err)
file(READ ${LOG}.err said)
if(NOT said MATCHES "usage: sbpage")
  message(FATAL_ERROR "${COMMAND} did not run the tool: ${said}")
endif()
