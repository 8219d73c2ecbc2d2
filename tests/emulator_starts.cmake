# Runs the tool once through its emulator, before any test does, and checks
# that it says its usage line. The output goes to a file, not to ctest: what
# the emulator leaves running (Wine's services on its first start) would
# hold ctest's pipe open and keep it waiting long after the tool has ended.
# Usage: cmake -DCOMMAND=<emulator;args;binary> -DLOG=<file> -P emulator_starts.cmake
execute_process(COMMAND ${COMMAND} OUTPUT_FILE ${LOG} ERROR_FILE ${LOG}.err)
file(READ ${LOG}.err said)
if(NOT said MATCHES "usage: sbpage")
  message(FATAL_ERROR "${COMMAND} did not run the tool: ${said}")
endif()
