# The Wine prefix and server of one test run, as the setup and the cleanup
# of a CTest fixture, so that no one has to start Wine by hand.
#
# start: makes a new prefix, waits until the server that made it has ended
# by itself (one that is killed instead leaves the prefix half made, and a
# program may then exit 1 having done nothing), then keeps one server up
# for the run: Debian's server stops the moment no program runs, and a
# program started just then can fail the same way.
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

file(MAKE_DIRECTORY ${DIR}/home)
wine(boot ${WINE} wineboot -i)
if(NOT status EQUAL 0)
  file(READ ${DIR}.boot.log said)
  message(FATAL_ERROR "wineboot -i failed (${status}):\n${said}")
endif()
wine(wait ${WINESERVER} -w)
# The output goes to a file: the server outlives this script, and would keep
# ctest waiting on a pipe it holds open.
wine(serve ${WINESERVER} -p)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "wineserver -p failed (${status})")
endif()
