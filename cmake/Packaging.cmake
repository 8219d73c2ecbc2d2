# cpack -G DEB makes a Debian package, cpack -G TGZ a tarball of the same
# tree, and in a Windows build tree cpack -G ZIP a zip of the .exe with its
# README and licence.
set(CPACK_PACKAGE_NAME sbpage)
set(CPACK_PACKAGE_VENDOR "The sbpage developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

set(SBPAGE_MAINTAINER "The sbpage developers <sbpage@users.noreply.example>"
  CACHE STRING "Maintainer named in the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SBPAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack puts the summary above this and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "sbpage takes a project name, a display height and a display width, and
writes NAME.html, an HTML page that embeds the Java applet ScratchApplet
from ScratchApplet.jar at that size and hands it NAME.sb as its project.
Every argument is copied into the page byte for byte.")
# dpkg-shlibdeps reads the libraries the binary needs off the binary itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  # dpkg would name the build machine's architecture, and dpkg-shlibdeps
  # finds the target's C library only in the cross toolchain's root.
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
  endif()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_FIND_ROOT_PATH}/lib)
endif()

include(CPack)
