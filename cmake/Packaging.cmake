# cpack -G DEB makes a Debian package, cpack -G RPM an RPM package,
# cpack -G TGZ a tarball of the same tree (of a static build, for a
# binary that runs on any Linux of its processor), and in a Windows build
# tree cpack -G ZIP a zip of the .exe with its README and licence. Every
# package holds the same bytes wherever and whenever the same commit is
# built: see cmake/CPackProjectConfig.cmake.in. The source tarball is the
# dist_source target's (below).
set(CPACK_PACKAGE_NAME sbpage)
# Every package and file name carries the version the build names, so that
# no development build's file can pass for a release's, or for another
# commit's.
set(CPACK_PACKAGE_VERSION ${SBPAGE_VERSION})
set(CPACK_PACKAGE_VENDOR "The sbpage developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The packages' long description, which CPack puts below the summary; the
# recipes in packaging/ hold copies, as their formats want it inline.
set(description_file ${PROJECT_SOURCE_DIR}/packaging/description.txt)
file(READ ${description_file} CPACK_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_PACKAGE_DESCRIPTION}" CPACK_PACKAGE_DESCRIPTION)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${description_file})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
# The tarballs are named for the processor and the system they run on,
# sbpage-VERSION-x86_64-linux.tar.gz; on Windows CPack's own name stays,
# sbpage-VERSION-win64.zip and sbpage-VERSION-win32.zip.
if(NOT WIN32)
  string(TOLOWER ${CMAKE_SYSTEM_NAME} system_name)
  set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_PROCESSOR}-${system_name})
endif()
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
configure_file(cmake/CPackProjectConfig.cmake.in ${CPACK_PROJECT_CONFIG_FILE} @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/CPackStagedFiles.cmake)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SBPAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# dpkg-shlibdeps reads the libraries the binary needs off the binary itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  # The package is for the machine the compiler builds for, which a cross
  # build's dpkg knows nothing of: Debian's name for the compiler's target
  # triplet (arm-linux-gnueabihf is armhf, i686-linux-gnu is i386) serves
  # native and cross builds alike. Without dpkg-architecture, CPack falls
  # back to dpkg --print-architecture, right for a native build only.
  find_program(DPKG_ARCHITECTURE_EXECUTABLE dpkg-architecture)
  if(DPKG_ARCHITECTURE_EXECUTABLE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
      OUTPUT_VARIABLE target_triplet OUTPUT_STRIP_TRAILING_WHITESPACE)
    # It warns, to standard error, when the triplet is spelt differently
    # from Debian's own (clang's x86_64-pc-linux-gnu), and still answers.
    execute_process(
      COMMAND ${DPKG_ARCHITECTURE_EXECUTABLE} -t "${target_triplet}" -qDEB_HOST_ARCH
      OUTPUT_VARIABLE debian_architecture OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE dpkg_architecture_failed ERROR_QUIET)
    if(dpkg_architecture_failed OR NOT debian_architecture)
      message(WARNING "dpkg-architecture knows no Debian architecture for the target "
        "\"${target_triplet}\": cpack -G DEB would label the package with the build machine's")
    else()
      set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${debian_architecture})
    endif()
  endif()
  if(CMAKE_CROSSCOMPILING)
    # dpkg-shlibdeps finds the target's C library only in the cross
    # toolchain's root, and the dynamic loader, which a binary names as a
    # library too, in the folder where the target keeps it: lib, or lib64
    # where the loader is /lib64's (64-bit MIPS). Debian's cross C library
    # carries a shlibs file but no symbols file, so the dependency is its
    # own version, libc6:<arch> (>= 2.36) on Debian 12, not the least
    # version the binary needs, which a native build reads off libc6's
    # symbols.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_FIND_ROOT_PATH}/lib)
    if(IS_DIRECTORY ${CMAKE_FIND_ROOT_PATH}/lib64)
      list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_FIND_ROOT_PATH}/lib64)
    endif()
  endif()
endif()

set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_GROUP Applications/Internet)
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# The man page and completion folders belong to the system, and the
# licence is marked as one.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
  /usr/${CMAKE_INSTALL_MANDIR} /usr/${CMAKE_INSTALL_MANDIR}/man1
  /usr/${CMAKE_INSTALL_DATADIR}/bash-completion /usr/${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
if(SBPAGE_LICENSE_DIR)
  if(IS_ABSOLUTE "${SBPAGE_LICENSE_DIR}")
    set(CPACK_RPM_USER_FILELIST "%license ${SBPAGE_LICENSE_DIR}/LICENSE")
  else()
    set(CPACK_RPM_USER_FILELIST "%license /usr/${SBPAGE_LICENSE_DIR}/LICENSE")
  endif()
endif()
# CPack has no variable for the Packager tag: rpmbuild takes it from this
# macro, in which a % would start a macro of its own. The others keep the
# build's time and machine out of the package: the build time and every
# file's time become SOURCE_DATE_EPOCH, the host a fixed name, and no
# /usr/lib/.build-id links are made, which would also have the package own
# that system folder.
string(REPLACE "%" "%%" rpm_packager "${SBPAGE_MAINTAINER}")
string(JOIN "\n" CPACK_RPM_SPEC_MORE_DEFINE
  "%define packager ${rpm_packager}"
  "%define use_source_date_epoch_as_buildtime 1"
  "%define clamp_mtime_to_source_date_epoch 1"
  "%define _buildhost localhost"
  "%define _build_id_links none")

include(CPack)

# cmake --build <tree> --target dist_source writes the release's source,
# sbpage-VERSION.tar.gz, into SBPAGE_DIST_DIR (see cmake/SourceTarball.cmake):
# by default the tree's packages/, where the package presets put the rest.
set(SBPAGE_DIST_DIR ${PROJECT_BINARY_DIR}/packages CACHE PATH
  "Folder that the dist_source target writes the source tarball into")
get_filename_component(dist_dir "${SBPAGE_DIST_DIR}" ABSOLUTE BASE_DIR ${PROJECT_BINARY_DIR})
find_program(REUSE_EXECUTABLE reuse DOC "reuse, which writes the source tarball's SPDX document")
sbpage_format_time(${SBPAGE_RELEASE_EPOCH} "%Y-%m-%dT%H:%M:%SZ" release_moment)
add_custom_target(dist_source
  COMMAND ${CMAKE_COMMAND} -DGIT=${GIT_EXECUTABLE} -DGZIP=${GZIP_EXECUTABLE} -DREUSE=${REUSE_EXECUTABLE}
    -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DNAME=${PROJECT_NAME}-${SBPAGE_VERSION}
    -DOUTPUT_DIR=${dist_dir} -DCREATED=${release_moment} -DHOMEPAGE=${PROJECT_HOMEPAGE_URL}
    -P ${PROJECT_SOURCE_DIR}/cmake/SourceTarball.cmake
  VERBATIM)
