# Toolchain for the browser module: WebAssembly (wasm32-wasi) with Debian's
# clang-16 and lld-16 and its wasm32 C and C++ libraries (wasi-libc,
# libc++-16-dev-wasm32, libc++abi-16-dev-wasm32, libclang-rt-16-dev-wasm32).
#
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake
#   cmake --build build-web        # build-web/site holds the page
#
# scripts/web.sh does both and serves the page. The module exports the
# game's entry points and imports what only the page can do; it needs no
# other runtime than the browser.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(QUARVEL_WASI_TARGET wasm32-wasi)
set(QUARVEL_WASI_LLVM /usr/lib/llvm-16)
set(CMAKE_C_COMPILER clang-16)
set(CMAKE_CXX_COMPILER clang++-16)
set(CMAKE_C_COMPILER_TARGET ${QUARVEL_WASI_TARGET})
set(CMAKE_CXX_COMPILER_TARGET ${QUARVEL_WASI_TARGET})

# No exceptions and no run-time type information in the module. Debian's
# clang does not find its own wasm32 libc++ headers and libraries unless told.
set(CMAKE_C_FLAGS_INIT "-fno-exceptions")
set(CMAKE_CXX_FLAGS_INIT
    "-fno-exceptions -fno-rtti -isystem ${QUARVEL_WASI_LLVM}/include/${QUARVEL_WASI_TARGET}/c++/v1")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-L${QUARVEL_WASI_LLVM}/lib/${QUARVEL_WASI_TARGET}")

