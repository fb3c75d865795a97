# Writes the browser site's service worker: the template with the SHA-256 of
# every other file of the site and the build's version, a hash of them all.
# The worker keeps its copy of the site under that version, so any change to
# any file gives a new copy, and the same files always the same worker.
# The MP3 forms of the sounds are fetched only by a browser that cannot
# decode Ogg Vorbis: they are not fetched at install ("files") but kept when
# a page fetches them ("later").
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

set(later ${names})
list(FILTER later INCLUDE REGEX "\\.mp3$")
list(FILTER names EXCLUDE REGEX "\\.mp3$")

set(lines "")
foreach(list names later)
  set(${list}_entries "")
  foreach(name IN LISTS ${list})
    file(SHA256 "${SITE}/${name}" hash)
    list(APPEND ${list}_entries "\n    \"${name}\": \"${hash}\"")
    string(APPEND lines "${name} ${hash}\n")
  endforeach()
  list(JOIN ${list}_entries "," ${list}_entries)
endforeach()
string(SHA256 version "${lines}")
string(SUBSTRING "${version}" 0 16 version)

set(later_comma "")
if(later)
  set(later_comma ",")
endif()

file(READ "${TEMPLATE}" worker)
set(placeholder "const SITE = null;  // written by the build")
string(FIND "${worker}" "${placeholder}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "web_site.cmake: ${TEMPLATE} lacks the line '${placeholder}'")
endif()
string(REPLACE "${placeholder}"
       "const SITE = {\n  version: \"${version}\",\n  files: {${names_entries},\n  },\n  later: {${later_entries}${later_comma}\n  },\n};" worker "${worker}")
file(WRITE "${SITE}/sw.js" "${worker}")
message(STATUS "Service worker for build ${version}: ${SITE}/sw.js")
