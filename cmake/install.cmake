# Installing Quarvel as a desktop game, and its Debian package.
#
#   cmake --install build [--prefix /usr/local]    (DESTDIR=... honoured)
#   bash scripts/package.sh                         (quarvel_VERSION_amd64.deb)
#
# Everything the game shows and plays is inside the binary; what is
# installed beside it is for the desktop (menu entry, icons, software-centre
# data), the manual page and the documents.

include(GNUInstallDirs)

set(QUARVEL_APP_ID io.github.quarvel.Quarvel)
set(QUARVEL_HOMEPAGE https://github.com/quarvel/quarvel)

# The Debian package follows Debian's rules for games: the program in
# /usr/games, a copyright file and a changelog beside the documents.
# scripts/package.sh turns this on; a plain install leaves it off.
option(QUARVEL_DEBIAN_LAYOUT "Install the way the Debian package lays it out" OFF)
set(quarvel_bindir "${CMAKE_INSTALL_BINDIR}")
if(QUARVEL_DEBIAN_LAYOUT)
  set(quarvel_bindir games)
endif()

# The files that name the version take it from project(): data/*.in,
# configured into data/ of the build folder (where the install tests read
# them too).
set(quarvel_data "${CMAKE_BINARY_DIR}/data")

# The version's date, written once: its entry in CHANGELOG.md
# ("## [1.0] - 2027-01-03"), for the metainfo's release, the manual page and
# the Debian changelog (which wants the day's name: Zeller's rule).
file(STRINGS "${CMAKE_SOURCE_DIR}/CHANGELOG.md" quarvel_entry
     REGEX "^## \\[${PROJECT_VERSION}\\] - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/CHANGELOG.md")
if(NOT quarvel_entry)
  message(FATAL_ERROR "CHANGELOG.md has no entry \"## [${PROJECT_VERSION}] - YYYY-MM-DD\" for this version")
endif()
string(REGEX REPLACE ".* - " "" QUARVEL_RELEASE_DATE "${quarvel_entry}")
string(SUBSTRING "${QUARVEL_RELEASE_DATE}" 0 4 y)
string(SUBSTRING "${QUARVEL_RELEASE_DATE}" 5 2 m)
string(SUBSTRING "${QUARVEL_RELEASE_DATE}" 8 2 d)
math(EXPR m "${m} + 0")  # no leading zero, which math() would read as octal
math(EXPR d "${d} + 0")
set(yz ${y})
set(mz ${m})
if(m LESS 3)
  math(EXPR yz "${y} - 1")
  math(EXPR mz "${m} + 12")
endif()
math(EXPR wd "(${d} + (13 * (${mz} + 1)) / 5 + ${yz} + ${yz} / 4 - ${yz} / 100 + ${yz} / 400) % 7")  # 0 Saturday
set(day_names Sat Sun Mon Tue Wed Thu Fri)
list(GET day_names ${wd} day_name)
math(EXPR m0 "${m} - 1")
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET month_names ${m0} month_name)
if(d LESS 10)
  set(d "0${d}")
endif()
set(QUARVEL_RELEASE_DATE_RFC2822 "${day_name}, ${d} ${month_name} ${y} 00:00:00 +0000")

configure_file("${CMAKE_SOURCE_DIR}/data/${QUARVEL_APP_ID}.metainfo.xml.in"
               "${quarvel_data}/untranslated/${QUARVEL_APP_ID}.metainfo.xml" @ONLY)
configure_file("${CMAKE_SOURCE_DIR}/data/quarvel.6.in" "${quarvel_data}/quarvel.6" @ONLY)
# The package's revision: 1~deb12 for Debian 12's build (scripts/package.sh).
set(QUARVEL_DEBIAN_REVISION 1 CACHE STRING "The Debian package's revision, after the version")
set(QUARVEL_DEBIAN_VERSION "${PROJECT_VERSION}-${QUARVEL_DEBIAN_REVISION}")
configure_file("${CMAKE_SOURCE_DIR}/data/debian/changelog.in" "${quarvel_data}/debian/changelog" @ONLY)

# The menu entry and the metainfo with every language's translations of
# po/ merged in (gettext's msgfmt, with appstream's rules for the metainfo).
# Without them they are installed in English alone.
set(quarvel_desktop "${quarvel_data}/${QUARVEL_APP_ID}.desktop")
set(quarvel_metainfo "${quarvel_data}/${QUARVEL_APP_ID}.metainfo.xml")
find_program(QUARVEL_MSGFMT msgfmt)
set(QUARVEL_METAINFO_ITS /usr/share/gettext/its/metainfo.its)
file(GLOB quarvel_po_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/po/*.po")
if(QUARVEL_MSGFMT AND EXISTS "${QUARVEL_METAINFO_ITS}")
  add_custom_command(
    OUTPUT "${quarvel_desktop}" "${quarvel_metainfo}"
    COMMAND "${QUARVEL_MSGFMT}" --desktop --template "${CMAKE_SOURCE_DIR}/data/${QUARVEL_APP_ID}.desktop"
            -d "${CMAKE_SOURCE_DIR}/po" -o "${quarvel_desktop}"
    COMMAND "${QUARVEL_MSGFMT}" --xml --template "${quarvel_data}/untranslated/${QUARVEL_APP_ID}.metainfo.xml"
            -d "${CMAKE_SOURCE_DIR}/po" -o "${quarvel_metainfo}"
    DEPENDS "${CMAKE_SOURCE_DIR}/data/${QUARVEL_APP_ID}.desktop"
            "${quarvel_data}/untranslated/${QUARVEL_APP_ID}.metainfo.xml"
            "${CMAKE_SOURCE_DIR}/po/LINGUAS" ${quarvel_po_files}
    COMMENT "Translating the menu entry and the metainfo")
else()
  message(WARNING "msgfmt (gettext) or ${QUARVEL_METAINFO_ITS} (appstream) is missing: "
                  "the menu entry and the metainfo are installed in English only")
  configure_file("${CMAKE_SOURCE_DIR}/data/${QUARVEL_APP_ID}.desktop" "${quarvel_desktop}" COPYONLY)
  configure_file("${quarvel_data}/untranslated/${QUARVEL_APP_ID}.metainfo.xml" "${quarvel_metainfo}" COPYONLY)
endif()
add_custom_target(quarvel_desktop_files ALL DEPENDS "${quarvel_desktop}" "${quarvel_metainfo}")

install(TARGETS quarvel RUNTIME DESTINATION "${quarvel_bindir}")
install(FILES "${quarvel_desktop}" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${quarvel_metainfo}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# One icon for each size of the hicolor theme, each drawn at that size
# (assets/src/icons.py). The window's own 215-pixel icon stays inside the
# binary: the theme has no folder for that size.
set(QUARVEL_ICON_SIZES 16 24 32 48 64 128 256)
foreach(size IN LISTS QUARVEL_ICON_SIZES)
  install(FILES "${CMAKE_SOURCE_DIR}/assets/icons/hicolor/${size}x${size}/apps/${QUARVEL_APP_ID}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()

# The manual page, compressed the way Debian wants it (no name, no time
# stamp in the gzip header, so the same page gives the same bytes).
set(quarvel_man_gz "${CMAKE_BINARY_DIR}/man/quarvel.6.gz")
add_custom_command(
  OUTPUT "${quarvel_man_gz}"
  COMMAND "${CMAKE_COMMAND}" -E copy "${quarvel_data}/quarvel.6" "${CMAKE_BINARY_DIR}/man/quarvel.6"
  COMMAND gzip -9nf "${CMAKE_BINARY_DIR}/man/quarvel.6"
  DEPENDS "${quarvel_data}/quarvel.6"
  COMMENT "Compressing the manual page")
add_custom_target(quarvel_man ALL DEPENDS "${quarvel_man_gz}")
install(FILES "${quarvel_man_gz}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

install(FILES "${CMAKE_SOURCE_DIR}/README.md" "${CMAKE_SOURCE_DIR}/LICENSE"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")

if(QUARVEL_DEBIAN_LAYOUT)
  set(quarvel_changelog_gz "${CMAKE_BINARY_DIR}/debian/changelog.gz")
  add_custom_command(
    OUTPUT "${quarvel_changelog_gz}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${quarvel_data}/debian/changelog" "${CMAKE_BINARY_DIR}/debian/changelog"
    COMMAND gzip -9nf "${CMAKE_BINARY_DIR}/debian/changelog"
    DEPENDS "${quarvel_data}/debian/changelog"
    COMMENT "Compressing the Debian changelog")
  add_custom_target(quarvel_debian_changelog ALL DEPENDS "${quarvel_changelog_gz}")
  install(FILES "${CMAKE_SOURCE_DIR}/data/debian/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
  # A package with a Debian revision (1.0-1~deb12) keeps its changelog under
  # the name Debian gives a packager's changelog.
  install(FILES "${quarvel_changelog_gz}" DESTINATION "${CMAKE_INSTALL_DOCDIR}" RENAME changelog.Debian.gz)
endif()

# ---- the Debian package (CPack's DEB generator; scripts/package.sh runs it)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarvel)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Quarvel developers")
set(CPACK_PACKAGE_CONTACT "Quarvel developers <dev@quarvel.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture-rotation puzzle game")
set(CPACK_DEBIAN_PACKAGE_RELEASE "${QUARVEL_DEBIAN_REVISION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)   # quarvel_1.0-1~deb12_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUARVEL_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)   # Depends from dpkg-shlibdeps: the runtime libraries only
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION   # the synopsis line is the summary above
"A picture of 6 by 6 tiles is shown twice: on the left the board the player
works on, on the right the target. Shuffle the board, then turn it back into
the picture, four tiles at a time: pointing between four tiles and clicking
turns them one place clockwise, and where the pointer lies decides whether
the 2 by 2 tiles around it, the corners of a 4 by 4 block or the corners of
the whole board turn.

The game has 105 pictures, nine levels, sound effects and music, all built
into the program.")
include(CPack)
