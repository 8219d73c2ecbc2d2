# Writes cmake/presets/targets.json, the presets of every row of
# cmake/targets.txt, so that a target is written in that table alone:
#
#   cmake -P cmake/WriteTargetPresets.cmake [-DOUTPUT=file]
#
# (the -D goes before -P). The suite's test `target_presets` fails while
# the file in the tree is not what this writes.
#
# A row without a toolchain is a build of this machine, which tests itself:
# its workflow configures, builds, tests and packages. A row with one is a
# cross build, whose binary can't run the tests, which are programs of this
# machine (even where the binary runs here, as a static musl one for x86_64
# does: its tree has another C library than the tests need); a workflow has
# one configure preset, so each such target has two: PRESET configures,
# builds and packages the cross build, and PRESET-suite builds the suite in
# a tree of this machine and runs it against the cross build's binary,
# through the row's emulator where it has one.

get_filename_component(top ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
if(NOT OUTPUT)
  set(OUTPUT ${top}/cmake/presets/targets.json)
endif()

# A JSON string; the table holds no control characters. A ; would split
# the string wherever CMake passes it on as a list, so it travels as
# <semicolon> until the file is written.
function(json_string variable value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE ";" "<semicolon>" value "${value}")
  set(${variable} "\"${value}\"" PARENT_SCOPE)
endfunction()

# Appends one preset object to the list `kind` (configure, build, ...): the
# members are given as NAME VALUE pairs, each VALUE JSON already.
function(add_preset kind)
  set(members "")
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs name value)
    list(APPEND members "      \"${name}\": ${value}")
  endwhile()
  list(JOIN members ",\n" members)
  set_property(GLOBAL APPEND PROPERTY ${kind}_presets "    {\n${members}\n    }")
endfunction()

# A JSON object or array written on one line per member, as the rest of the
# file is indented.
function(json_object variable)
  set(members ${ARGN})
  set(lines "")
  while(members)
    list(POP_FRONT members name value)
    list(APPEND lines "        \"${name}\": ${value}")
  endwhile()
  list(JOIN lines ",\n" lines)
  set(${variable} "{\n${lines}\n      }" PARENT_SCOPE)
endfunction()
function(json_array variable)
  set(items "")
  foreach(item IN LISTS ARGN)
    json_string(item "${item}")
    list(APPEND items "        ${item}")
  endforeach()
  list(JOIN items ",\n" items)
  set(${variable} "[\n${items}\n      ]" PARENT_SCOPE)
endfunction()
function(workflow_steps variable)
  set(steps "")
  foreach(step IN LISTS ARGN)
    string(REPLACE ":" ";" step "${step}")
    list(GET step 0 type)
    list(GET step 1 preset)
    list(APPEND steps "        { \"type\": \"${type}\", \"name\": \"${preset}\" }")
  endforeach()
  list(JOIN steps ",\n" steps)
  set(${variable} "[\n${steps}\n      ]" PARENT_SCOPE)
endfunction()

file(STRINGS ${top}/cmake/targets.txt rows REGEX "^[^# ]")
foreach(row IN LISTS rows)
  if(NOT row MATCHES "^([^ ]+) +([^ ]+) +(yes|no) +([^ ]+) +([^ ]+) *(.*)$")
    message(FATAL_ERROR "cmake/targets.txt: a row is preset, toolchain, static (yes or no), artifacts, packages and emulator, not: ${row}")
  endif()
  set(preset ${CMAKE_MATCH_1})
  set(toolchain ${CMAKE_MATCH_2})
  set(static ${CMAKE_MATCH_3})
  string(REPLACE "," ";" artifacts "${CMAKE_MATCH_4}")
  separate_arguments(emulator UNIX_COMMAND "${CMAKE_MATCH_6}")
  list(JOIN artifacts ", " artifact_names)

  set(generators "")
  foreach(artifact IN LISTS artifacts)
    if(artifact MATCHES "\\.deb$")
      list(APPEND generators DEB)
    elseif(artifact MATCHES "\\.rpm$")
      list(APPEND generators RPM)
    elseif(artifact MATCHES "\\.tar\\.gz$")
      list(APPEND generators TGZ)
    elseif(artifact MATCHES "\\.zip$")
      list(APPEND generators ZIP)
    else()
      message(FATAL_ERROR "cmake/targets.txt: ${preset}: no package ends like ${artifact}")
    endif()
  endforeach()
  json_array(generators ${generators})

  set(cache "")
  if(static STREQUAL "yes")
    list(APPEND cache SBPAGE_STATIC "\"ON\"")
    set(how ", fully static")
  else()
    set(how "")
  endif()

  add_preset(package name "\"${preset}\"" inherits "\"base\"" configurePreset "\"${preset}\""
    generators "${generators}")
  add_preset(build name "\"${preset}\"" configurePreset "\"${preset}\"")

  if(toolchain STREQUAL "-")
    set(cache_member "")
    if(cache)
      json_object(cache ${cache})
      set(cache_member cacheVariables "${cache}")
    endif()
    add_preset(configure name "\"${preset}\"" inherits "\"ci\""
      displayName "\"${preset}: this machine's build${how}, every test required\""
      ${cache_member})
    add_preset(test name "\"${preset}\"" inherits "\"base\"" configurePreset "\"${preset}\"")
    workflow_steps(steps configure:${preset} build:${preset} test:${preset} package:${preset})
    json_string(title "${preset}: this machine's build${how}: run the whole suite, then make ${artifact_names}")
    add_preset(workflow name "\"${preset}\"" displayName "${title}" steps "${steps}")
  else()
    set(toolchain_file cmake/toolchains/${toolchain}.cmake)
    if(NOT EXISTS ${top}/${toolchain_file})
      message(FATAL_ERROR "cmake/targets.txt: ${preset}: there is no ${toolchain_file}")
    endif()
    # The binary's name is the one the toolchain's system gives it.
    file(STRINGS ${top}/${toolchain_file} windows REGEX "^set\\(CMAKE_SYSTEM_NAME Windows\\)")
    if(windows)
      set(binary sbpage.exe)
    else()
      set(binary sbpage)
    endif()
    # A toolchain's binary that runs here as it is (a static x86_64 one)
    # has no emulator.
    if(emulator)
      list(JOIN emulator " " emulator_words)
      set(through " through ${emulator_words}")
    else()
      set(through ", natively")
    endif()

    json_object(cache CMAKE_TOOLCHAIN_FILE "\"\${sourceDir}/${toolchain_file}\"" ${cache})
    add_preset(configure name "\"${preset}\"" inherits "\"ci\""
      displayName "\"${preset}: built with ${toolchain_file}${how}\""
      cacheVariables "${cache}")
    workflow_steps(steps configure:${preset} build:${preset} package:${preset})
    json_string(title "${preset}: build with ${toolchain_file}${how} and make ${artifact_names} (${preset}-suite tests it)")
    add_preset(workflow name "\"${preset}\"" displayName "${title}" steps "${steps}")

    json_string(emulator_list "${emulator}")
    json_object(suite_cache
      SBPAGE_TEST_BINARY "\"\${sourceDir}/build-${preset}/${binary}\""
      SBPAGE_TEST_EMULATOR "${emulator_list}")
    add_preset(configure name "\"${preset}-suite\"" inherits "\"ci\""
      displayName "\"${preset}-suite: the suite, for build-${preset}/${binary}${through}\""
      cacheVariables "${suite_cache}")
    add_preset(build name "\"${preset}-suite\"" configurePreset "\"${preset}-suite\"")
    add_preset(test name "\"${preset}-suite\"" inherits "\"base\"" configurePreset "\"${preset}-suite\"")
    workflow_steps(steps configure:${preset}-suite build:${preset}-suite test:${preset}-suite)
    json_string(title "${preset}-suite: run the whole suite against build-${preset}/${binary}${through}")
    add_preset(workflow name "\"${preset}-suite\"" displayName "${title}" steps "${steps}")
  endif()
endforeach()

set(json "{
  \"version\": 6,
  \"vendor\": {
    \"sbpage\": \"Written from cmake/targets.txt by cmake -P cmake/WriteTargetPresets.cmake: change the table, not this file\"
  },
  \"include\": [\"base.json\"]")
foreach(kind configure build test package workflow)
  get_property(presets GLOBAL PROPERTY ${kind}_presets)
  list(JOIN presets ",\n" presets)
  string(APPEND json ",\n  \"${kind}Presets\": [\n${presets}\n  ]")
endforeach()
string(APPEND json "\n}\n")
string(REPLACE "<semicolon>" ";" json "${json}")
file(WRITE ${OUTPUT} "${json}")
