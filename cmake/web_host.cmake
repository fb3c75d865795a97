# Joins the page's game script, site/host.js, from its parts in
# src/platform/web/host/ (one file a service: video, sound, input, system),
# in the order given (names separated by commas), inside one function scope
# that they share. The page so fetches one script, deferred, beside page.js
# and loader.js, as it always has: no more requests compete with the module
# and the first frame's files, and no script waits for another to load.
#
#   cmake -DOUT=site/host.js -DDIR=src/platform/web/host -DPARTS=a.js,b.js -P cmake/web_host.cmake
cmake_minimum_required(VERSION 3.16)
foreach(var OUT DIR PARTS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "web_host.cmake needs -D${var}=...")
  endif()
endforeach()

string(REPLACE "," ";" parts "${PARTS}")
string(REPLACE "," ", " names "${PARTS}")

set(script "// The page's game script (mm_web.cpp is the module's side), joined by
// the build (cmake/web_host.cmake) from src/platform/web/host/: ${names}.
\"use strict\";

(() => {
")
foreach(part IN LISTS parts)
  file(READ "${DIR}/${part}" text)
  string(APPEND script "\n${text}")
endforeach()
string(APPEND script "})();\n")
file(WRITE "${OUT}.part" "${script}")
file(RENAME "${OUT}.part" "${OUT}")
