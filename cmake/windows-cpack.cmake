# Read by cpack for the installer (cmake/windows.cmake): it is
# Quarvel-<version>-setup.exe beside Quarvel-<version>-win64.zip, which
# scripts/windows.sh packs.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "Quarvel-${CPACK_PACKAGE_VERSION}-setup")
  # The files one by one, in a fixed order, in the place of CPack's
  # `File /r "${INST_DIR}\*.*"`: NSIS packs a folder in the order the
  # file system lists it, which differs from folder to folder, and the
  # installer's bytes with it. They are what cmake/windows.cmake installs.
  set(CPACK_NSIS_FULL_INSTALL "File \"\${INST_DIR}\\LICENSE.txt\"
  File \"\${INST_DIR}\\README.txt\"
  File \"\${INST_DIR}\\quarvel.exe\"")
endif()
