# clang++ passed off as Apple's Clang, so that a machine without a Mac can
# see what the build gives Apple's compiler: CMake takes the compiler as
# named here, without running it to find out, and the build is only
# configured, never run. The settings are the ones CMake would otherwise
# learn by running it: its version (Xcode 15's), which C++ standards it knows
# (cxx_std_17 resolves through these), the standard it compiles by default,
# and, for the install folders and run paths, its pointer size and what it
# links into.
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_ID AppleClang)
set(CMAKE_CXX_COMPILER_VERSION 15.0.0)
set(CMAKE_CXX_COMPILER_FORCED TRUE)
set(CMAKE_CXX_COMPILER_ID_RUN TRUE)
set(CMAKE_CXX_STANDARD_COMPUTED_DEFAULT 98)
set(CMAKE_CXX_COMPILE_FEATURES cxx_std_98 cxx_std_11 cxx_std_14 cxx_std_17)
set(CMAKE_CXX98_COMPILE_FEATURES cxx_std_98)
set(CMAKE_CXX11_COMPILE_FEATURES cxx_std_11)
set(CMAKE_CXX14_COMPILE_FEATURES cxx_std_14)
set(CMAKE_CXX17_COMPILE_FEATURES cxx_std_17)
set(CMAKE_CXX_SIZEOF_DATA_PTR 8)
set(CMAKE_EXECUTABLE_FORMAT ELF)
