# The browser module: the game's own libraries (quarvel_game, quarvel_assets)
# linked with the browser layer into quarvel.wasm, next to the page that
# runs it. Included by the top-level CMakeLists.txt when it is configured
# with cmake/wasm32-wasi.cmake; scripts/web.sh does that and serves the page.
#
# The folder site/ is the whole game: index.html, host.js, quarvel.wasm (every
# image and sound inside) and favicon.png.

set(QUARVEL_SITE_DIR "${CMAKE_BINARY_DIR}/site")

# A reactor: the page calls _initialize, then the exported entry points;
# the module imports what only the page can do (mm_web.cpp lists them).
add_executable(quarvel src/platform/web/mm_web.cpp)
set_target_properties(quarvel PROPERTIES
  SUFFIX ".wasm"
  RUNTIME_OUTPUT_DIRECTORY "${QUARVEL_SITE_DIR}")
target_compile_options(quarvel PRIVATE ${quarvel_warnings})
target_link_options(quarvel PRIVATE -mexec-model=reactor -Wl,--strip-all)
target_link_libraries(quarvel PRIVATE quarvel_game)

# The page: copied as it is, with the game's icon as the page's.
set(web_page_dir "${CMAKE_SOURCE_DIR}/src/platform/web")
set(site_files "${QUARVEL_SITE_DIR}/index.html" "${QUARVEL_SITE_DIR}/host.js" "${QUARVEL_SITE_DIR}/favicon.png")
add_custom_command(
  OUTPUT ${site_files}
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${QUARVEL_SITE_DIR}"
  COMMAND "${CMAKE_COMMAND}" -E copy "${web_page_dir}/index.html" "${web_page_dir}/host.js" "${QUARVEL_SITE_DIR}/"
  COMMAND "${CMAKE_COMMAND}" -E copy "${QUARVEL_ASSET_DIR}/images/icon.png" "${QUARVEL_SITE_DIR}/favicon.png"
  DEPENDS "${web_page_dir}/index.html" "${web_page_dir}/host.js" "${QUARVEL_ASSET_DIR}/images/icon.png"
  COMMENT "Copying the page into site/")
add_custom_target(quarvel_page ALL DEPENDS ${site_files})
