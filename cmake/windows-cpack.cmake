# Read by cpack for the installer (cmake/windows.cmake): it is
# Quarvel-<version>-setup.exe beside Quarvel-<version>-win64.zip, which
# scripts/windows.sh packs.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "Quarvel-${CPACK_PACKAGE_VERSION}-setup")
endif()
