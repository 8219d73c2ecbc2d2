# The notices of the libraries that the link copies into the binary, which
# its package carries beside the tool's own licence, as LICENSE.<library>.
# - A static Linux build copies in its C library: musl, or glibc.
# - A Windows build copies in MinGW-w64's C runtime and its import
#   libraries (the link is always static there).
# - A dynamic Linux build copies in no library: it uses the system's shared
#   C library, which comes with its own notice, and carries none.
# What the compiler brings itself (libgcc, libstdc++, its crtbegin and
# crtend) is under the GCC Runtime Library Exception, which asks for no
# notice.
#
# Each notice is the copyright file of the Debian package that installs the
# library, found on this system when the tree is configured and copied from
# there into each package, so that it is the one of the library that was
# linked, never a copy kept by hand.

# sbpage_notice(LIBRARY PACKAGE WHAT): installs the copyright file of the
# Debian package PACKAGE as LICENSE.LIBRARY, and fails here when it can't
# be found. SBPAGE_NOTICE_<LIBRARY> names the file where it is elsewhere.
function(sbpage_notice library package what)
  string(MAKE_C_IDENTIFIER "${library}" variable)
  string(TOUPPER "SBPAGE_NOTICE_${variable}" variable)
  find_file(${variable} copyright PATHS /usr/share/doc/${package}
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
    DOC "The copyright file of ${library}, ${what}, which the package carries as LICENSE.${library}")
  if(NOT ${variable})
    message(FATAL_ERROR "This build links ${library} (${what}) into sbpage, and its package must "
      "carry ${library}'s notice, but there is no /usr/share/doc/${package}/copyright: install "
      "Debian's ${package}, or set ${variable} to ${library}'s copyright and licence file")
  endif()
  install(FILES ${${variable}} DESTINATION ${sbpage_doc_dir} RENAME LICENSE.${library})
endfunction()

if(WIN32)
  # Debian's MinGW-w64 comes in one package per architecture, each with
  # its own copy of the notice.
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    sbpage_notice(mingw-w64 mingw-w64-x86-64-dev "its C runtime for 64-bit Windows")
  else()
    sbpage_notice(mingw-w64 mingw-w64-i686-dev "its C runtime for 32-bit Windows")
  endif()
elseif(SBPAGE_STATIC)
  # musl defines no macro of its own; glibc defines __GLIBC__.
  include(CheckCXXSymbolExists)
  check_cxx_symbol_exists(__GLIBC__ cstdlib SBPAGE_C_LIBRARY_IS_GLIBC)
  if(SBPAGE_C_LIBRARY_IS_GLIBC)
    sbpage_notice(glibc libc6-dev "the C library")
  else()
    sbpage_notice(musl musl-dev "the C library")
  endif()
endif()
