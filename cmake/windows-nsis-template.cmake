# Writes CPack's NSIS script template with the installer's own texts in the
# player's language: CMake's own template (of the CMake that runs this), with
# its English texts replaced by NSIS language strings ($(Name)) and the file
# that defines them in every language (TEXTS, written by
# cmake/windows-installer-texts.py) included after the languages it loads.
# CPack finds the result in OUT_DIR (CPACK_MODULE_PATH).
#
#   cmake -DTEXTS=.../quarvel-texts.nsh -DOUT_DIR=... -P cmake/windows-nsis-template.cmake
#
# A text that this CMake's template words otherwise stays English, with a
# warning that names it.
cmake_minimum_required(VERSION 3.16)
foreach(var TEXTS OUT_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "windows-nsis-template.cmake needs -D${var}=...")
  endif()
endforeach()
set(template "${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in")
if(NOT EXISTS "${template}")
  set(template "${CMAKE_ROOT}/Modules/NSIS.template.in")
endif()
file(READ "${template}" script)

function(quarvel_replace english name)
  string(FIND "${script}" "${english}" at)
  if(at EQUAL -1)
    message(WARNING "windows-nsis-template.cmake: ${template} does not say '${english}': it stays English")
  else()
    string(REPLACE "${english}" "${name}" script "${script}")
    set(script "${script}" PARENT_SCOPE)
  endif()
endfunction()

quarvel_replace("\\Uninstall.lnk\"" "\\$(QuarvelUninstallShortcut).lnk\"")
quarvel_replace("\"@CPACK_NSIS_PACKAGE_NAME@ is already installed. $\\n$\\nDo you want to uninstall the old version before installing the new one?\""
                "\"$(QuarvelAlreadyInstalled)\"")
quarvel_replace("\"Uninstall failed.\"" "\"$(QuarvelUninstallFailed)\"")

# The texts' definitions, after the last language the template loads.
string(FIND "${script}" "!insertmacro MUI_LANGUAGE \"" last REVERSE)
if(last EQUAL -1)
  message(FATAL_ERROR "windows-nsis-template.cmake: ${template} loads no language")
endif()
string(SUBSTRING "${script}" ${last} -1 rest)
string(FIND "${rest}" "\n" end)
math(EXPR end "${last} + ${end} + 1")
string(SUBSTRING "${script}" 0 ${end} head)
string(SUBSTRING "${script}" ${end} -1 tail)
file(WRITE "${OUT_DIR}/NSIS.template.in" "${head}\n  ;The installer's own texts in every language\n  !include \"${TEXTS}\"\n${tail}")
