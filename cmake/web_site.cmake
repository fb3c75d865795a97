# Writes the browser site's service worker: the template with the SHA-256 of
# every other file of the site and the build's version, a hash of them all.
# The worker keeps its copy of the site under that version, so any change to
# any file gives a new copy, and the same files always the same worker.
# The MP3 forms of the sounds are fetched only by a browser that cannot
# decode Ogg Vorbis, the icons only by a browser that installs the page
# (each its own): they are not fetched at install ("files") but kept when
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

# The files of the other languages (language.js, lang/, assets/lang/) are
# not among the site's files listed one by one: only a page in that language
# fetches them. Each language has one hash, of the lines "name hash" of its
# files (language.js, lang/CODE.json, assets/lang/CODE/...), which the worker
# checks when that language is the player's. They count in the version.
# The sounds' MP3 forms (fetched only by a browser that cannot decode Ogg
# Vorbis) and the icons (by a browser that installs the page) are listed
# apart, as `later`: the worker never fetches them itself.
set(entries "")
set(later_entries "")
set(lines "")
set(languages "")
foreach(name IN LISTS names)
  file(SHA256 "${SITE}/${name}" hash)
  set(hash_${name} "${hash}")
  if(name MATCHES "\\.mp3$" OR name MATCHES "^icons/")
    list(APPEND later_entries "\n    \"${name}\": \"${hash}\"")
  elseif(NOT name MATCHES "^(language\\.js|lang/|assets/lang/)")
    list(APPEND entries "\n    \"${name}\": \"${hash}\"")
  elseif(name MATCHES "^lang/(.+)\\.json$")
    list(APPEND languages "${CMAKE_MATCH_1}")
  endif()
  string(APPEND lines "${name} ${hash}\n")
endforeach()
set(language_entries "")
foreach(code IN LISTS languages)
  set(own "")
  foreach(name IN LISTS names)
    if(name MATCHES "^assets/lang/${code}/" OR name STREQUAL "lang/${code}.json" OR name STREQUAL "language.js")
      string(APPEND own "${name} ${hash_${name}}\n")
    endif()
  endforeach()
  string(SHA256 own "${own}")
  string(APPEND language_entries "\n    ${code}: \"${own}\",")
endforeach()
string(SHA256 version "${lines}")
string(SUBSTRING "${version}" 0 16 version)

set(later_comma "")
if(later_entries)
  set(later_comma ",")
endif()
list(JOIN entries "," entries)
list(JOIN later_entries "," later_entries)

file(READ "${TEMPLATE}" worker)
set(placeholder "const SITE = null;  // written by the build")
string(FIND "${worker}" "${placeholder}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "web_site.cmake: ${TEMPLATE} lacks the line '${placeholder}'")
endif()
string(REPLACE "${placeholder}"
       "const SITE = {\n  version: \"${version}\",\n  files: {${entries},\n  },\n  later: {${later_entries}${later_comma}\n  },\n  languages: {${language_entries}\n  },\n};" worker "${worker}")
file(WRITE "${SITE}/sw.js" "${worker}")
message(STATUS "Service worker for build ${version}: ${SITE}/sw.js")
