# Writes the browser site's service worker: the template with the SHA-256 of
# every other file of the site and the build's version, a hash of them all.
# The worker keeps its copy of the site under that version, so any change to
# any file gives a new copy, and the same files always the same worker.
#
#   cmake -DSITE=build/web/site -DTEMPLATE=src/platform/web/sw.js -P cmake/web_site.cmake
cmake_minimum_required(VERSION 3.16)
foreach(var SITE TEMPLATE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "web_site.cmake needs -D${var}=...")
  endif()
endforeach()

file(GLOB_RECURSE names RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM names sw.js)
list(SORT names)
if(NOT names)
  message(FATAL_ERROR "web_site.cmake: ${SITE} holds no files")
endif()

# The files of the other languages (language.js, lang/, assets/lang/) are
# not among the files kept at install: only a page in that language fetches
# them, and the worker keeps them as they come. They count in the version.
set(entries "")
set(lines "")
foreach(name IN LISTS names)
  file(SHA256 "${SITE}/${name}" hash)
  if(NOT name MATCHES "^(language\\.js|lang/|assets/lang/)")
    list(APPEND entries "\n    \"${name}\": \"${hash}\"")
  endif()
  string(APPEND lines "${name} ${hash}\n")
endforeach()
string(SHA256 version "${lines}")
string(SUBSTRING "${version}" 0 16 version)
list(JOIN entries "," entries)

file(READ "${TEMPLATE}" worker)
set(placeholder "const SITE = null;  // written by the build")
string(FIND "${worker}" "${placeholder}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "web_site.cmake: ${TEMPLATE} lacks the line '${placeholder}'")
endif()
string(REPLACE "${placeholder}"
       "const SITE = {\n  version: \"${version}\",\n  files: {${entries},\n  },\n};" worker "${worker}")
file(WRITE "${SITE}/sw.js" "${worker}")
message(STATUS "Service worker for build ${version}: ${SITE}/sw.js")
