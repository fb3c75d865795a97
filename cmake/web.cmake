# The browser module: the game's own libraries (quarvel_game, quarvel_assets)
# linked with the browser layer into quarvel.wasm, next to the page that
# runs it. Included by the top-level CMakeLists.txt when it is configured
# with cmake/wasm32-wasi.cmake; scripts/web.sh does that and serves the page.
#
# The folder site/ (QUARVEL_SITE_DIR, set by the top-level CMakeLists.txt)
# is the whole game: index.html, page.js, host.js and loader.js (each joined
# from its parts in src/platform/web/host/ and loader/), quarvel.wasm
# (the code alone), the images and sounds in assets/ with their list
# assets.json (written with the module's asset tables, see the top-level
# CMakeLists.txt), the manifest and icons that make it installable,
# favicon.png and the service worker sw.js that keeps it all for offline
# play.

# A reactor: the page calls _initialize, then the exported entry points;
# the module imports what only the page can do (mm_web.cpp lists them).
add_executable(quarvel src/platform/web/mm_web.cpp)
set_target_properties(quarvel PROPERTIES
  SUFFIX ".wasm"
  RUNTIME_OUTPUT_DIRECTORY "${QUARVEL_SITE_DIR}")
target_compile_options(quarvel PRIVATE ${quarvel_warnings})
target_link_options(quarvel PRIVATE -mexec-model=reactor -Wl,--strip-all)
target_link_libraries(quarvel PRIVATE quarvel_game)

# The page: copied as it is (index.html with the hashes of its inline
# script and style in its Content-Security-Policy, cmake/web_page.cmake),
# with the game's icon as the page's (at 64 px, the theme's: a tab shows it
# at 16 to 32), the icons a browser installs the page with (PNG, the form
# every installer and app store packager takes, optimised in
# assets/web/icons/, and the 192 as lossless WebP, which Chromium fetches on
# a first visit; Safari's touch icon) and the manifest that names them.
set(web_page_dir "${CMAKE_SOURCE_DIR}/src/platform/web")
set(web_page_files page.js manifest.webmanifest)
set(web_icons "${QUARVEL_ASSET_DIR}/web/icons/icon-192.webp" "${QUARVEL_ASSET_DIR}/web/icons/icon-192.png"
              "${QUARVEL_ASSET_DIR}/web/icons/icon-512.png"
              "${QUARVEL_ASSET_DIR}/web/icons/icon-maskable-512.png" "${QUARVEL_ASSET_DIR}/icons/web/apple-touch-icon.png")
set(web_favicon "${QUARVEL_ASSET_DIR}/icons/hicolor/64x64/apps/io.github.quarvel.Quarvel.png")
set(site_files "${QUARVEL_SITE_DIR}/favicon.png")
set(page_sources "${web_favicon}" ${web_icons})
foreach(file IN LISTS web_page_files)
  list(APPEND site_files "${QUARVEL_SITE_DIR}/${file}")
  list(APPEND page_sources "${web_page_dir}/${file}")
endforeach()
foreach(icon IN LISTS web_icons)
  get_filename_component(name "${icon}" NAME)
  list(APPEND site_files "${QUARVEL_SITE_DIR}/icons/${name}")
endforeach()
list(TRANSFORM web_page_files PREPEND "${web_page_dir}/")
add_custom_command(
  OUTPUT ${site_files}
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${QUARVEL_SITE_DIR}/icons"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${QUARVEL_SITE_DIR}/icons"
  COMMAND "${CMAKE_COMMAND}" -E copy ${web_page_files} "${QUARVEL_SITE_DIR}/"
  COMMAND "${CMAKE_COMMAND}" -E copy ${web_icons} "${QUARVEL_SITE_DIR}/icons/"
  COMMAND "${CMAKE_COMMAND}" -E copy "${web_favicon}" "${QUARVEL_SITE_DIR}/favicon.png"
  DEPENDS ${page_sources}
  COMMENT "Copying the page into site/")

# The game's script, host.js, its parts by service, and the loader's,
# loader.js, its parts by step: each joined in this order into one scope
# (cmake/web_script.cmake says why one file).
function(quarvel_web_script name dir value)
  set(parts ${ARGN})
  list(JOIN parts "," order)
  list(TRANSFORM parts PREPEND "${web_page_dir}/${dir}/")
  set(with_value)
  if(value)
    set(with_value "-DVALUE=${value}")
  endif()
  add_custom_command(
    OUTPUT "${QUARVEL_SITE_DIR}/${name}"
    COMMAND "${CMAKE_COMMAND}" -DOUT=${QUARVEL_SITE_DIR}/${name} -DDIR=${web_page_dir}/${dir}
            -DPARTS=${order} ${with_value} -P "${CMAKE_SOURCE_DIR}/cmake/web_script.cmake"
    DEPENDS ${parts} "${CMAKE_SOURCE_DIR}/cmake/web_script.cmake"
    COMMENT "Joining the page's ${name}")
endfunction()
quarvel_web_script(host.js host "" video.js sound.js input.js storage.js system.js)
quarvel_web_script(loader.js loader quarvelAssets list.js fetch.js decode.js wait.js)
list(APPEND site_files "${QUARVEL_SITE_DIR}/host.js" "${QUARVEL_SITE_DIR}/loader.js")
add_custom_command(
  OUTPUT "${QUARVEL_SITE_DIR}/index.html"
  COMMAND "${CMAKE_COMMAND}" -DPAGE=${web_page_dir}/index.html -DOUT=${QUARVEL_SITE_DIR}/index.html
          -P "${CMAKE_SOURCE_DIR}/cmake/web_page.cmake"
  DEPENDS "${web_page_dir}/index.html" "${CMAKE_SOURCE_DIR}/cmake/web_page.cmake"
  COMMENT "Writing the page with its policy's hashes")
list(APPEND site_files "${QUARVEL_SITE_DIR}/index.html")
add_custom_target(quarvel_page ALL DEPENDS ${site_files})

# The page in other languages: language.js (with the codes of po/LINGUAS),
# and for each language lang/CODE.json, its texts and its images with words
# (in assets/lang/CODE/), written by make_page_languages from po/ and
# assets/web/lang/. Only a page whose player's first wish is not English
# fetches them.
file(STRINGS "${CMAKE_SOURCE_DIR}/po/LINGUAS" quarvel_linguas REGEX "^[^#]")
list(JOIN quarvel_linguas " " QUARVEL_LANGUAGES)
set(QUARVEL_LANGUAGES "en ${QUARVEL_LANGUAGES}")
configure_file("${web_page_dir}/language.js" "${QUARVEL_SITE_DIR}/language.js" @ONLY)
set(page_language_files)
foreach(code IN LISTS quarvel_linguas)
  list(APPEND page_language_files "${QUARVEL_SITE_DIR}/lang/${code}.json")
endforeach()
file(GLOB quarvel_po_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/po/*.po")
file(GLOB_RECURSE quarvel_language_images CONFIGURE_DEPENDS "${QUARVEL_ASSET_DIR}/lang/*.png")
add_custom_command(
  OUTPUT ${page_language_files}
  COMMAND make_page_languages "${QUARVEL_ASSET_DIR}/manifest.tsv" "${QUARVEL_ASSET_DIR}" "${CMAKE_SOURCE_DIR}/po"
          "${QUARVEL_SITE_DIR}"
  DEPENDS make_page_languages "${QUARVEL_ASSET_DIR}/manifest.tsv" "${CMAKE_SOURCE_DIR}/po/LINGUAS"
          ${quarvel_po_files} ${quarvel_language_images} ${quarvel_web_forms}
  COMMENT "Writing the page's languages")
add_custom_target(quarvel_page_languages ALL DEPENDS ${page_language_files})
if(TARGET quarvel_host_tools)
  add_dependencies(quarvel_page_languages quarvel_host_tools)
endif()

# The service worker, written last: it names this build by a hash of every
# other file of the site (cmake/web_site.cmake), the module, the images and
# sounds and their list included.
add_custom_command(
  OUTPUT "${QUARVEL_SITE_DIR}/sw.js"
  COMMAND "${CMAKE_COMMAND}" -DSITE=${QUARVEL_SITE_DIR} -DTEMPLATE=${web_page_dir}/sw.js
          -P "${CMAKE_SOURCE_DIR}/cmake/web_site.cmake"
  DEPENDS ${site_files} quarvel "${QUARVEL_SITE_DIR}/assets.json" "${web_page_dir}/sw.js"
          ${page_language_files} "${QUARVEL_SITE_DIR}/language.js"
          "${CMAKE_SOURCE_DIR}/cmake/web_site.cmake"
  COMMENT "Writing the service worker for this build")
add_custom_target(quarvel_service_worker ALL DEPENDS "${QUARVEL_SITE_DIR}/sw.js")
