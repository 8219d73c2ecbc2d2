# What every static musl build shares: Debian's g++ for a GNU triplet (a
# cross compiler, or this machine's own), linking the musl C library that
# Debian's musl-dev installs for a musl triplet (musl-dev:ARCH for another
# architecture, after dpkg --add-architecture ARCH), instead of glibc.
# musl-dev brings no C++ compiler of its own: the specs file it installs
# beside its libc.a points gcc's driver at musl's headers, start files and
# libraries. The toolchain file that includes this sets:
#   SBPAGE_GNU_TRIPLET     the triplet of the g++ (aarch64-linux-gnu)
#   SBPAGE_MUSL_TRIPLET    musl-dev's triplet for the same target (aarch64-linux-musl)
#   CMAKE_SYSTEM_PROCESSOR the target's processor, as uname -m says it there
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${SBPAGE_GNU_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${SBPAGE_GNU_TRIPLET}-g++)

set(musl_specs /usr/lib/${SBPAGE_MUSL_TRIPLET}/musl-gcc.specs)
if(NOT EXISTS ${musl_specs})
  message(FATAL_ERROR "There is no ${musl_specs}: install Debian's musl-dev for this target "
    "(for another architecture ARCH, dpkg --add-architecture ARCH, apt-get update, then musl-dev:ARCH)")
endif()

# The specs drop every standard header folder (-nostdinc) and put musl's
# and gcc's own back, but not libstdc++'s, which come back here, in the
# order g++ searches them; they come before the C library's, for their
# #include_next. libstdc++ was configured for glibc, and asks glibc's
# version through __GLIBC_PREREQ, which musl does not define: as 0, every
# glibc-only branch stays out.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -x c++ -E -v -
  INPUT_FILE /dev/null OUTPUT_QUIET ERROR_VARIABLE search_list RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${CMAKE_CXX_COMPILER} did not say where it looks for headers: ${search_list}")
endif()
string(REGEX MATCH "#include <...> search starts here:\n(.*)\nEnd of search list" search_list "${search_list}")
string(REPLACE "\n" ";" search_list "${CMAKE_MATCH_1}")
set(libstdcxx_flags "")
foreach(folder IN LISTS search_list)
  string(STRIP "${folder}" folder)
  if(folder MATCHES "/c\\+\\+/")
    get_filename_component(folder "${folder}" ABSOLUTE)
    string(APPEND libstdcxx_flags " -isystem ${folder}")
  endif()
endforeach()
if(NOT libstdcxx_flags)
  message(FATAL_ERROR "${CMAKE_CXX_COMPILER} names no folder of libstdc++'s headers")
endif()

set(CMAKE_C_FLAGS_INIT "-specs=${musl_specs}")
set(CMAKE_CXX_FLAGS_INIT "-specs=${musl_specs}${libstdcxx_flags} '-D__GLIBC_PREREQ(a,b)=0'")
# Every link is static, the compiler's own checks' too: the shared
# libstdc++ and libgcc_s beside the compiler are built against glibc, and
# a shared musl binary would need musl's loader on the machine it runs on.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
