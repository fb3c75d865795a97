# Read by cpack once for each generator of cmake/windows.cmake: the
# installer is Quarvel-<version>-setup.exe beside Quarvel-<version>-win64.zip.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "Quarvel-${CPACK_PACKAGE_VERSION}-setup")
endif()
