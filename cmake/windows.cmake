# The Windows build, cross-built on Debian with cmake/mingw-w64-x86_64.cmake
# (scripts/windows.sh does it all). Included by the top-level CMakeLists.txt
# in the place of the desktop's libraries; quarvel_windows_build() then
# turns the program into a proper Windows program and packs it:
#
#   quarvel.exe            GUI subsystem, icon, version and manifest
#                          resources, no link time stamp (same sources, same bytes)
#   quarvel_counted.exe    the benchmark's counting build, with -DQUARVEL_COUNTED=ON
#   cpack                  Quarvel-<version>-setup.exe (scripts/windows.sh packs
#                          Quarvel-<version>-win64.zip)

# ---- the libraries: static, from the prefix in CMAKE_PREFIX_PATH, under the
# names the desktop build's pkg-config gives them, so that the rest of the
# build is the same
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(Vorbis REQUIRED CONFIG)
foreach(lib SDL2 SDL2_MIXER VORBISFILE)
  add_library(PkgConfig::${lib} INTERFACE IMPORTED)
endforeach()
# SDL2-static brings the Windows system libraries it needs. No SDL2main:
# the game has its own main(), and a GUI program of MinGW starts there too.
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2-static)
target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE SDL2_mixer::SDL2_mixer-static)
target_link_libraries(PkgConfig::VORBISFILE INTERFACE Vorbis::vorbisfile)

option(QUARVEL_COUNTED "Build the benchmark's counting build too (quarvel_counted.exe, for the Windows tests)" OFF)

set(QUARVEL_PUBLISHER "The Quarvel developers")
set(QUARVEL_HOMEPAGE https://github.com/quarvel/quarvel)

macro(quarvel_windows_build)
  # ---- the resources: icon, version, manifest
  file(STRINGS "${CMAKE_SOURCE_DIR}/LICENSE" QUARVEL_COPYRIGHT REGEX "^Copyright" LIMIT_COUNT 1)
  string(REPLACE "(c)" "\\251" QUARVEL_COPYRIGHT "${QUARVEL_COPYRIGHT}")  # the (c) sign, in windres' octal
  # The version resource wants four numbers: 1.0 is 1,0,0,0.
  set(quarvel_version_parts ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR})
  foreach(part ${PROJECT_VERSION_PATCH} ${PROJECT_VERSION_TWEAK})
    list(APPEND quarvel_version_parts ${part})
  endforeach()
  list(LENGTH quarvel_version_parts n)
  while(n LESS 4)
    list(APPEND quarvel_version_parts 0)
    math(EXPR n "${n} + 1")
  endwhile()
  string(REPLACE ";" "," QUARVEL_VERSION_COMMAS "${quarvel_version_parts}")
  string(REPLACE ";" "." QUARVEL_VERSION_QUAD "${quarvel_version_parts}")

  set(QUARVEL_ICO "${CMAKE_SOURCE_DIR}/assets/icons/quarvel.ico")
  set(QUARVEL_MANIFEST "${CMAKE_BINARY_DIR}/windows/quarvel.manifest")
  set(quarvel_rc "${CMAKE_BINARY_DIR}/windows/quarvel.rc")
  configure_file("${CMAKE_SOURCE_DIR}/data/windows/quarvel.manifest" "${QUARVEL_MANIFEST}" @ONLY)
  configure_file("${CMAKE_SOURCE_DIR}/data/windows/quarvel.rc.in" "${quarvel_rc}" @ONLY)
  # windres does not report the files a script names: rebuild when they change.
  set_source_files_properties("${quarvel_rc}" PROPERTIES OBJECT_DEPENDS "${QUARVEL_ICO};${QUARVEL_MANIFEST}")

  set(quarvel_programs quarvel)
  if(QUARVEL_COUNTED)
    add_executable(quarvel_counted tests/bench/scene_main.cpp)
    target_compile_options(quarvel_counted PRIVATE ${quarvel_warnings})
    target_link_libraries(quarvel_counted PRIVATE quarvel_game quarvel_sdl)
    list(APPEND quarvel_programs quarvel_counted)
  endif()
  foreach(program IN LISTS quarvel_programs)
    target_sources(${program} PRIVATE "${quarvel_rc}")
    # GUI subsystem (no console window), no link time stamp in the PE
    # header, the symbol tables stripped from the optimised builds.
    target_link_options(${program} PRIVATE -mwindows -Wl,--no-insert-timestamp $<$<CONFIG:Release,MinSizeRel>:-s>)
  endforeach()

  # ---- the zip and the installer (CPack's ZIP and NSIS generators)
  install(TARGETS quarvel RUNTIME DESTINATION .)
  install(FILES "${CMAKE_SOURCE_DIR}/README.md" DESTINATION . RENAME README.txt)
  install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" DESTINATION . RENAME LICENSE.txt)

  # The zip is packed by scripts/zip.py (CPack's ZIP generator writes each
  # file's time and owner); the installer by NSIS.
  set(CPACK_GENERATOR NSIS)
  set(CPACK_PACKAGE_NAME Quarvel)
  set(CPACK_PACKAGE_VENDOR "${QUARVEL_PUBLISHER}")
  set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture-rotation puzzle game")
  set(CPACK_PACKAGE_FILE_NAME "Quarvel-${PROJECT_VERSION}-win64")   # the installer's: see windows-cpack.cmake
  set(CPACK_PACKAGE_INSTALL_DIRECTORY Quarvel)
  set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Quarvel)
  set(CPACK_PACKAGE_EXECUTABLES quarvel Quarvel)                     # the Start-menu shortcut
  set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")    # the installer's licence page
  set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_SOURCE_DIR}/cmake/windows-cpack.cmake")

  # The installer: 64-bit (the default stub is 32-bit, which would install
  # into "Program Files (x86)" and write the registry's 32-bit view), for
  # every user of the machine (it asks for administrator rights), into
  # Program Files\Quarvel, with an uninstaller and an entry in Windows'
  # installed programs. /S installs and uninstalls silently.
  set(CPACK_NSIS_PACKAGE_NAME Quarvel)
  set(CPACK_NSIS_DISPLAY_NAME Quarvel)
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
  set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
  set(CPACK_NSIS_INSTALLED_ICON_NAME quarvel.exe)
  set(CPACK_NSIS_MUI_ICON "${QUARVEL_ICO}")
  set(CPACK_NSIS_MUI_UNIICON "${QUARVEL_ICO}")
  set(CPACK_NSIS_URL_INFO_ABOUT "${QUARVEL_HOMEPAGE}")
  set(CPACK_NSIS_HELP_LINK "${QUARVEL_HOMEPAGE}")
  set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)  # a new version replaces the old one
  set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
  set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
  # No file times in the installer (SetDateSave off): NSIS would keep each
  # packed file's, its own page settings' too, written as cpack runs, and
  # two installers of the same sources would differ. Installed files get
  # the time they are installed.
  set(CPACK_NSIS_DEFINES "Target amd64-unicode\n  SetDateSave off\n  !include FileFunc.nsh")
  # The size shown in the installed programs' list, in KB.
  set(quarvel_uninstall_key "Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Quarvel")
  set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
    \\\${GetSize} \\\"$INSTDIR\\\" \\\"/S=0K\\\" $0 $1 $2
    IntFmt $0 \\\"0x%08X\\\" $0
    WriteRegDWORD SHCTX \\\"${quarvel_uninstall_key}\\\" \\\"EstimatedSize\\\" \\\"$0\\\"")
  # The uninstaller removes the program's registry key under the publisher's,
  # then the publisher's own key when nothing else is left in it.
  set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
    DeleteRegKey SHCTX \\\"Software\\\\${QUARVEL_PUBLISHER}\\\\Quarvel\\\"
    DeleteRegKey /ifempty SHCTX \\\"Software\\\\${QUARVEL_PUBLISHER}\\\"")
  # The installer's own texts in the player's language (NSIS's Modern UI
  # translates its pages): CPack's script template with them in place, and
  # their translations from po/ (cmake/windows-nsis-template.cmake,
  # cmake/windows-installer-texts.py).
  find_program(QUARVEL_PYTHON3 python3 REQUIRED)
  set(quarvel_nsis_dir "${CMAKE_BINARY_DIR}/nsis")
  file(GLOB quarvel_nsis_po CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/po/*.po")
  add_custom_command(
    OUTPUT "${quarvel_nsis_dir}/quarvel-texts.nsh" "${quarvel_nsis_dir}/NSIS.template.in"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${quarvel_nsis_dir}"
    COMMAND "${QUARVEL_PYTHON3}" -B "${CMAKE_SOURCE_DIR}/cmake/windows-installer-texts.py"
            "${CMAKE_SOURCE_DIR}/po" "${quarvel_nsis_dir}/quarvel-texts.nsh"
    COMMAND "${CMAKE_COMMAND}" -DTEXTS=${quarvel_nsis_dir}/quarvel-texts.nsh -DOUT_DIR=${quarvel_nsis_dir}
            -P "${CMAKE_SOURCE_DIR}/cmake/windows-nsis-template.cmake"
    DEPENDS "${CMAKE_SOURCE_DIR}/cmake/windows-installer-texts.py" "${CMAKE_SOURCE_DIR}/cmake/windows-nsis-template.cmake"
            "${CMAKE_SOURCE_DIR}/po/LINGUAS" "${CMAKE_SOURCE_DIR}/po/pofile.py" ${quarvel_nsis_po}
    COMMENT "Writing the installer's texts in every language")
  add_custom_target(quarvel_installer_texts ALL
                    DEPENDS "${quarvel_nsis_dir}/quarvel-texts.nsh" "${quarvel_nsis_dir}/NSIS.template.in")
  set(CPACK_MODULE_PATH "${quarvel_nsis_dir}")
  include(CPack)
endmacro()

