# The Wine prefix and server of one test run, as the setup and the cleanup
# of a CTest fixture, so that no one has to start Wine by hand.
#
# start: starts one server for the run, and only then makes a new prefix
# with it. Debian's server stops the moment no program runs, and a program
# started just then can exit 1 having done nothing; one that is killed
# while the prefix is made leaves it half made, with the same result. Up
# from the start, the server is never killed before the run ends, and the
# programs that the making leaves running, the desktop among them, stay
# up: each sbpage.exe then takes a quarter to a third less time than under
# a server started after the making.
# stop: ends that server and removes the prefix, which is large.
#
# Usage: cmake -DACTION=start|stop -DWINE=<command;of;the;loader> -DWINESERVER=path -DDIR=dir
#              -DENV=<VAR=value;...> -DTASKSET=path -P wine_prefix.cmake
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
# The server, and so the making, on one CPU: the making's programs and the
# server hand work to each other thousands of times, and a virtual CPU takes
# long to wake for each hand-over. On two CPUs of a virtual machine, the
# making took 14 s against 5 s on one; the tests, spread over every CPU, run
# as fast with the server on one. The CPU is the one this script runs on,
# which the scheduler chose: two runs at once, as in the release's two
# lanes, then often take two CPUs. The first CPU of the list put both on
# the same one, where each making took 11-13 s against 5-6 s on two.
file(READ /proc/self/stat stat)
# The fields after the command's name, which is in parentheses; the CPU last
# run on is the 39th field, the 37th of these.
string(REGEX REPLACE "^.*\\) " "" stat "${stat}")
string(REPLACE " " ";" stat "${stat}")
list(GET stat 36 cpu)
# The output goes to a file: the server outlives this script, and would keep
# ctest waiting on a pipe it holds open.
wine(serve ${TASKSET} -c ${cpu} ${WINESERVER} -p)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "wineserver -p failed (${status})")
endif()
wine(boot ${TASKSET} -c ${cpu} ${WINE} wineboot -i)
if(NOT status EQUAL 0)
  file(READ ${DIR}.boot.log said)
  message(FATAL_ERROR "wineboot -i failed (${status}):\n${said}")
endif()
