#!/usr/bin/env bash
# Builds sbpage alone with the compiler and linker flags that Debian, Fedora
# and Arch build their packages with, for the processor that the compiler
# given builds for, as their CMake helpers pass them (CMAKE_BUILD_TYPE None,
# the flags in CMAKE_CXX_FLAGS and the linker flags in
# CMAKE_EXE_LINKER_FLAGS): each must build without a single warning, from
# the compiler or the linker, so that the tool's own hardening and a
# distribution's meet without a clash (Fedora's and Arch's _FORTIFY_SOURCE
# is 3, the tool's 2). Each binary needs neither libstdc++ nor libgcc_s,
# which --as-needed drops, and no link asks for their static archives,
# which Fedora installs only on request. A cross compiler is tested as
# Debian's helper cross-builds with it: naming the system and processor
# built for.
# Usage: distribution_flags_test.sh CMAKE SOURCE_DIR GENERATOR CXX
set -euo pipefail
source "$(dirname "$0")/../tests/missing_program.sh"
cmake=$1 source=$2 generator=$3 cxx=$4

command -v dpkg-buildflags >/dev/null && command -v rpm >/dev/null ||
  missing_program "dpkg-buildflags (dpkg-dev) or rpm is not installed: Debian's and Fedora's flags were not tried"
triplet=$("$cxx" -dumpmachine)
cpu=${triplet%%-*}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
# Run by make (make test, as debhelper runs the suite), the builds here
# would inherit its jobserver, which they can't reach, and make warns so.
unset MAKEFLAGS MFLAGS MAKELEVEL
# The flags are the distribution's alone, never the caller's.
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS

cross=()
[ "$cpu" = "$(uname -m)" ] || cross=(-DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR="$cpu")

# build NAME CXXFLAGS LDFLAGS
build() {
  local tree=$scratch/$1
  if ! "$cmake" -S "$source" -B "$tree" -G "$generator" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_CXX_COMPILER="$cxx" "${cross[@]}" "-DCMAKE_CXX_FLAGS=$2" "-DCMAKE_EXE_LINKER_FLAGS=$3" \
    >"$tree.log" 2>&1 ||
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
  else
    echo "$1's flags, for $triplet: built without a warning"
  fi
}

# Debian's, from dpkg-buildflags for the architecture built for, CPPFLAGS
# joined to CXXFLAGS as debhelper joins them; it runs in the source tree,
# as a package build does, whose folder its -ffile-prefix-map names.
debian_arch=$(dpkg-architecture -t "$triplet" -q DEB_HOST_ARCH 2>/dev/null)
debian_flags() { (cd "$source" && DEB_HOST_ARCH=$debian_arch dpkg-buildflags --get "$1"); }
build debian "$(debian_flags CXXFLAGS) $(debian_flags CPPFLAGS)" "$(debian_flags LDFLAGS)"

# Fedora's, as packaging/rpm/fedora-macros has them for the processor; rpm
# leaves the macro of one it names no flags for as it is: 32-bit ARM, which
# Fedora no longer builds for. i386 is i686 in Fedora.
fedora_cpu=${cpu/#i[3-6]86/i686}
fedora() { rpm --target="$fedora_cpu" --load "$source/packaging/rpm/fedora-macros" -E "%{$1}"; }
if [[ $(fedora build_cxxflags) == *'%{'* ]]; then
  echo "packaging/rpm/fedora-macros has no flags for $fedora_cpu: Fedora's were not tried"
else
  build fedora "$(fedora build_cxxflags)" "$(fedora build_ldflags)"
fi

# Arch's, which builds for x86-64 alone, as packaging/arch/makepkg.conf has
# them, with what its debug and lto options add (but the source map that
# its debug option adds, which names makepkg's own folder).
if [ "$cpu" = x86_64 ]; then
  arch=$(source "$source/packaging/arch/makepkg.conf" &&
    printf '%s\n' "$CXXFLAGS $DEBUG_CXXFLAGS $LTOFLAGS" "$LDFLAGS $LTOFLAGS")
  build arch "$(sed -n 1p <<<"$arch")" "$(sed -n 2p <<<"$arch")"
fi

# One that defines its own level outright, with no -U before it: a second
# definition of _FORTIFY_SOURCE after the tool's would warn.
build fortify-3 "-O2 -D_FORTIFY_SOURCE=3" ""
[ "$failures" -eq 0 ]
