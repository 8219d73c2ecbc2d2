#!/usr/bin/env bash
# Builds sbpage alone with the compiler and linker flags that Debian and
# Fedora build their packages with, as their CMake helpers pass them
# (CMAKE_BUILD_TYPE None, the flags in CMAKE_CXX_FLAGS and the linker flags
# in CMAKE_EXE_LINKER_FLAGS): each must build without a single warning,
# from the compiler or the linker, so that the tool's own hardening and a
# distribution's meet without a clash (Fedora's _FORTIFY_SOURCE is 3, the
# tool's 2). Each binary needs neither libstdc++ nor libgcc_s, which
# --as-needed drops, and no link asks for their static archives, which
# Fedora installs only on request.
# Usage: distribution_flags_test.sh CMAKE SOURCE_DIR GENERATOR
set -euo pipefail
cmake=$1 source=$2 generator=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
# Run by make (make test, as debhelper runs the suite), the builds here
# would inherit its jobserver, which they can't reach, and make warns so.
unset MAKEFLAGS MFLAGS MAKELEVEL

# build NAME CXXFLAGS LDFLAGS [CMAKE_ARGUMENT...]
build() {
  local tree=$scratch/$1
  if ! "$cmake" -S "$source" -B "$tree" -G "$generator" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=None \
    "-DCMAKE_CXX_FLAGS=$2" "-DCMAKE_EXE_LINKER_FLAGS=$3" "${@:4}" >"$tree.log" 2>&1 ||
    ! "$cmake" --build "$tree" --target sbpage --verbose >>"$tree.log" 2>&1; then
    echo "$1's flags: the build failed:"
    cat "$tree.log"
    failures=$((failures + 1))
  elif grep -i 'warning' "$tree.log"; then
    echo "$1's flags: the build warned"
    failures=$((failures + 1))
  elif grep -E -- '-static-lib(stdc\+\+|gcc)' "$tree.log"; then
    echo "$1's flags: the link asks for a static libstdc++ or libgcc"
    failures=$((failures + 1))
  elif readelf -d "$tree/sbpage" | grep -E 'NEEDED.*\[lib(stdc\+\+|gcc_s)\.'; then
    echo "$1's flags: the binary needs the shared C++ runtime"
    failures=$((failures + 1))
  fi
}

# dpkg-buildflags on Debian 12, CPPFLAGS joined to CXXFLAGS as debhelper
# joins them.
build debian "-Wdate-time -D_FORTIFY_SOURCE=2 -g -O2 -fstack-protector-strong -Wformat -Werror=format-security" \
  "-Wl,-z,relro -Wl,-z,now"
# Fedora's %optflags and %build_ldflags, less the -specs files of its
# redhat-rpm-config, which only Fedora has.
build fedora "-O2 -flto=auto -ffat-lto-objects -fexceptions -g -grecord-gcc-switches -pipe -Wall -Werror=format-security -Wp,-U_FORTIFY_SOURCE,-D_FORTIFY_SOURCE=3 -Wp,-D_GLIBCXX_ASSERTIONS -fstack-protector-strong -m64 -mtune=generic -fasynchronous-unwind-tables -fstack-clash-protection -fcf-protection" \
  "-Wl,-z,relro -Wl,--as-needed -Wl,-z,now -flto=auto -ffat-lto-objects"
# One that defines its own level outright, with no -U before it: a second
# definition of _FORTIFY_SOURCE after the tool's would warn.
build fortify-3 "-O2 -D_FORTIFY_SOURCE=3" ""
[ "$failures" -eq 0 ]
