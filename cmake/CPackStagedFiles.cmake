# cpack runs this once it has installed a package's files into its staging
# folder, to take the packager's machine out of what the package records.
# - Every staged file and folder gets the release time. The files come
#   with the times of the build, or of the checkout for those copied from
#   the source tree, and rpmbuild only lowers later times to
#   SOURCE_DATE_EPOCH, so an RPM would keep an earlier one. (CPack writes
#   SOURCE_DATE_EPOCH into the archives it makes itself.) touch -t reads
#   local time, which CPackProjectConfig.cmake makes UTC.
# - Every folder is rwxr-xr-x: install creates them through the umask,
#   which would make them rwx------ for a packager whose umask is 077.
#   (It sets the modes of files itself.)
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
if(NOT staged)
  return()
endif()
file(CHMOD ${staged} DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
string(TIMESTAMP release_time "%Y%m%d%H%M.%S" UTC)
execute_process(COMMAND touch -t ${release_time} ${staged} RESULT_VARIABLE touch_result)
if(NOT touch_result EQUAL 0)
  message(FATAL_ERROR "sbpage: could not set the times of the staged files: ${touch_result}")
endif()
