# The Wine prefix and server of one test run, as the setup and the cleanup
# of a CTest fixture, so that no one has to start Wine by hand.
#
# start: starts one server for the run, and only then makes a new prefix
# with it. Debian's server stops the moment no program runs, and a program
# started just then can exit 1 having done nothing; one that is killed
# while the prefix is made leaves it half made, with the same result. This
# one lingers, so that the programs that the making leaves running, the
# desktop among them, stay up from one test to the next: each sbpage.exe
# then takes less time than under a server started after the making. It
# lingers only so long after the last Wine program ends, and then ends
# with those programs, so that a run stopped early
# (interrupted, or its ctest killed) leaves no Wine process behind. The
# server puts itself in a session of its own: a signal to the run's
# process group does not reach it in the middle of the run.
# stop: ends that server and removes the prefix, which is large.
#
# Usage: cmake -DACTION=start|stop -DWINE=<command;of;the;loader> -DWINESERVER=path -DDIR=dir
#              -DENV=<VAR=value;...> -P wine_prefix.cmake
# ENV is what every Wine program of the run is started with; it names the
# prefix DIR/prefix and the home DIR/home (Wine writes menus and links into
# the home), so that Wine leaves nothing outside DIR.

function(wine what)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ENV} ${ARGN}
    OUTPUT_FILE ${DIR}.${what}.log ERROR_FILE ${DIR}.${what}.log RESULT_VARIABLE status)
  set(status ${status} PARENT_SCOPE)
endfunction()

# A server left over from a run that was stopped early still holds the prefix.
wine(kill ${WINESERVER} -k)
file(REMOVE_RECURSE ${DIR})
if(ACTION STREQUAL "stop")
  return()
endif()

file(MAKE_DIRECTORY ${DIR}/home ${DIR}/prefix)
# Seconds the server waits after the last program ends: far more than the
# pause between two tests on a busy machine, and few enough that a stopped
# run's server is soon gone. The output goes to a file: the server outlives
# this script, and would keep ctest waiting on a pipe it holds open.
wine(serve ${WINESERVER} -p10)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "wineserver -p10 failed (${status})")
endif()
wine(boot ${WINE} wineboot -i)
if(NOT status EQUAL 0)
  file(READ ${DIR}.boot.log said)
  message(FATAL_ERROR "wineboot -i failed (${status}):\n${said}")
endif()
