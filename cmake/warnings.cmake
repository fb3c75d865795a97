# The compiler warnings every target of the game is built with; with
# QUARVEL_WERROR (CI turns it on) they stop the build.
option(QUARVEL_WERROR "Treat compiler warnings as errors" OFF)
set(quarvel_warnings -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(QUARVEL_WERROR)
  list(APPEND quarvel_warnings -Werror)
endif()
