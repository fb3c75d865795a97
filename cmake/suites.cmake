# What the optional test suites need. Each suite looks for its own tools; a
# suite that lacks one is left out with a message naming what is missing,
# and the rest of the build and the other suites go on. scripts/test.sh
# (and so CI) installs every tool, so there every suite runs.
#
# QUARVEL_ALL_TESTS turns a missing tool into a configure error instead:
# scripts/setup.sh sets it along with the tools, so that CI never passes
# with a suite quietly left out.
#
# Every program is found into a cache variable, so a configure can point a
# suite at another program, or at none (-DQUARVEL_XDOTOOL=/nonexistent
# leaves the end-to-end tests out, as a machine without xdotool would).

option(QUARVEL_ALL_TESTS "Fail the configure when a test suite lacks a tool, rather than leave it out" OFF)

# quarvel_need_program(<missing-list> <VAR> <name>...): find the program
# (any of the names) into VAR; add the first name to the list if absent.
function(quarvel_need_program missing var)
  find_program(${var} NAMES ${ARGN})
  if(NOT ${var} OR NOT EXISTS "${${var}}")
    list(GET ARGN 0 name)
    list(APPEND ${missing} ${name})
    set(${missing} "${${missing}}" PARENT_SCOPE)
  endif()
endfunction()

# quarvel_need_file(<missing-list> <path> <what>): add `what` to the list
# when the file is absent.
function(quarvel_need_file missing path what)
  if(NOT EXISTS "${path}")
    list(APPEND ${missing} "${what}")
    set(${missing} "${${missing}}" PARENT_SCOPE)
  endif()
endfunction()

# quarvel_need_python(<missing-list> <python> <module>...): the Python the
# tests run with, able to import every module named.
function(quarvel_need_python missing python)
  if(NOT EXISTS "${python}")
    list(APPEND ${missing} "${python}")
  else()
    foreach(module IN LISTS ARGN)
      execute_process(COMMAND "${python}" -c "import ${module}"
                      RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
      if(failed)
        list(APPEND ${missing} "${module} for ${python}")
      endif()
    endforeach()
  endif()
  set(${missing} "${${missing}}" PARENT_SCOPE)
endfunction()

# quarvel_skip_suite(<what> <missing-list>): say that the suite is left out
# and why.
function(quarvel_skip_suite what missing)
  string(REPLACE ";" ", " missing "${missing}")
  set(hint "`bash scripts/setup.sh tests` installs everything the tests need.")
  if(QUARVEL_ALL_TESTS)
    message(FATAL_ERROR "Every test suite is asked for (QUARVEL_ALL_TESTS), but ${what} "
                        "cannot run: missing ${missing}. ${hint}")
  endif()
  message(WARNING "Leaving out ${what}: missing ${missing}. ${hint}")
endfunction()
