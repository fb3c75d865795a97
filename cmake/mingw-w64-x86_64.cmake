# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix
# thread model, which gives std::thread and std::mutex), from Linux.
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DCMAKE_PREFIX_PATH=/path/to/prefix ...
#
# Libraries and headers are looked for only in CMAKE_PREFIX_PATH (the static
# Windows libraries that scripts/windows.sh builds) and in MinGW's own root,
# never in the host's /usr; programs (pkg-config, python) come from the host.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)
set(CMAKE_AR ${mingw_triplet}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${mingw_triplet}-gcc-ranlib-posix CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The prefix of the cross-built libraries counts as a root too, so that
# CMAKE_PREFIX_PATH entries are searched as they are.
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})

# pkg-config reads only the Windows prefix's .pc files, never the host's.
if(CMAKE_PREFIX_PATH)
  list(GET CMAKE_PREFIX_PATH 0 mingw_prefix)
  set(ENV{PKG_CONFIG_LIBDIR} "${mingw_prefix}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()

# Programs and libraries link static: the game is one .exe that needs only
# Windows' own DLLs (libgcc and libstdc++ included, winpthread too).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
