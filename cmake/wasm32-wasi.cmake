# Toolchain for the browser module: WebAssembly (wasm32-wasi) with the
# Debian release's own clang, lld and llvm-ar of one LLVM version
# (cmake/wasm-llvm.txt names it for each release) and its wasm32 C and C++
# libraries (wasi-libc, libc++-N-dev-wasm32, libc++abi-N-dev-wasm32,
# libclang-rt-N-dev-wasm32). scripts/setup.sh installs them.
#
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake
#   cmake --build build-web        # build-web/site holds the page
#
# scripts/web.sh does both and serves the page. The module exports the
# game's entry points and imports what only the page can do; it needs no
# other runtime than the browser.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

include("${CMAKE_CURRENT_LIST_DIR}/wasm-llvm.cmake")
if(NOT QUARVEL_WASM_LLVM_ERROR STREQUAL "")
  message(FATAL_ERROR "${QUARVEL_WASM_LLVM_ERROR}")
endif()
set(llvm ${QUARVEL_WASM_LLVM_VERSION})
set(QUARVEL_WASI_TARGET wasm32-wasi)
set(QUARVEL_WASI_LLVM /usr/lib/llvm-${llvm})
set(CMAKE_C_COMPILER clang-${llvm})
set(CMAKE_CXX_COMPILER clang++-${llvm})
set(CMAKE_C_COMPILER_TARGET ${QUARVEL_WASI_TARGET})
set(CMAKE_CXX_COMPILER_TARGET ${QUARVEL_WASI_TARGET})

# The archiver of the same LLVM: GNU ar writes archives of wasm objects
# without the symbol index wasm-ld needs ("archive has no index").
foreach(tool ar ranlib)
  string(TOUPPER "${tool}" var)
  find_program(QUARVEL_WASM_${var} llvm-${tool}-${llvm} PATHS ${QUARVEL_WASI_LLVM}/bin NO_CACHE)
  if(NOT QUARVEL_WASM_${var})
    message(FATAL_ERROR "llvm-${tool}-${llvm} is missing: the browser module's libraries are archived "
                        "with it (Debian package llvm-${llvm}; scripts/setup.sh tests installs it).")
  endif()
  set(CMAKE_${var} "${QUARVEL_WASM_${var}}" CACHE FILEPATH "llvm-${tool} of the browser module's LLVM" FORCE)
endforeach()

# No exceptions and no run-time type information in the module. Debian's
# clang does not find its own wasm32 libc++ headers and libraries unless told.
set(CMAKE_C_FLAGS_INIT "-fno-exceptions")
set(CMAKE_CXX_FLAGS_INIT
    "-fno-exceptions -fno-rtti -isystem ${QUARVEL_WASI_LLVM}/include/${QUARVEL_WASI_TARGET}/c++/v1")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-L${QUARVEL_WASI_LLVM}/lib/${QUARVEL_WASI_TARGET}")
