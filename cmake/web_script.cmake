# Joins one of the page's scripts from its parts, in the order given (names
# separated by commas), inside one function scope that they share:
# site/host.js, the game's script, from src/platform/web/host/ (one file a
# service: video, sound, input, system), and site/loader.js, the images and
# sounds, from src/platform/web/loader/ (the list, fetching, decoding,
# waiting). The page so fetches each as one script, deferred, as it always
# has: no more requests compete with the module and the first frame's files,
# and no script waits for another to load.
#
# With -DVALUE=name, the scope's value (what the last part returns) becomes
# the page's global `name`; without, the scope returns nothing.
#
#   cmake -DOUT=site/host.js -DDIR=src/platform/web/host -DPARTS=a.js,b.js -P cmake/web_script.cmake
#   cmake -DOUT=site/loader.js -DDIR=src/platform/web/loader -DPARTS=a.js,b.js -DVALUE=quarvelAssets \
#         -P cmake/web_script.cmake
cmake_minimum_required(VERSION 3.16)
foreach(var OUT DIR PARTS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "web_script.cmake needs -D${var}=...")
  endif()
endforeach()

string(REPLACE "," ";" parts "${PARTS}")
string(REPLACE "," ", " names "${PARTS}")
get_filename_component(out_name "${OUT}" NAME)
get_filename_component(dir_name "${DIR}" NAME)

set(script "// The page's ${out_name}, joined by the build (cmake/web_script.cmake)
// from src/platform/web/${dir_name}/: ${names}.
\"use strict\";

")
if(DEFINED VALUE)
  string(APPEND script "const ${VALUE} = (() => {\n")
else()
  string(APPEND script "(() => {\n")
endif()
# The parts share one scope, where a second function of the same name
# would silently take the first one's place in every part: refused.
foreach(part IN LISTS parts)
  file(READ "${DIR}/${part}" text)
  string(REGEX MATCHALL "(^|\n)(async )?function[ *]+[A-Za-z0-9_$]+" declared "${text}")
  foreach(declaration IN LISTS declared)
    string(REGEX REPLACE ".*function[ *]+" "" name "${declaration}")
    if(DEFINED declared_in_${name})
      message(FATAL_ERROR "web_script.cmake: function ${name} is declared in ${DIR}/${declared_in_${name}} "
                          "and again in ${DIR}/${part}; the parts share one scope")
    endif()
    set(declared_in_${name} "${part}")
  endforeach()
  string(APPEND script "\n${text}")
endforeach()
string(APPEND script "})();\n")
file(WRITE "${OUT}.part" "${script}")
file(RENAME "${OUT}.part" "${OUT}")
