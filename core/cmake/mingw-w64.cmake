# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (package
# g++-mingw-w64-x86-64) and runs what it builds under wine64, e.g.
#   cmake -S core -B build/windows/core \
#     -DCMAKE_TOOLCHAIN_FILE=core/cmake/mingw-w64.cmake \
#     -DCMAKE_FIND_ROOT_PATH=/path/to/windows/libraries
# where the libraries (libcrypto, GoogleTest) were built with the same
# compiler; tools/test-windows.sh builds them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KAVO_MINGW_PREFIX x86_64-w64-mingw32)
# The POSIX thread model, as in Rtools: the win32 one of GCC 12 lacks
# std::mutex, which GoogleTest uses.
set(CMAKE_C_COMPILER ${KAVO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KAVO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${KAVO_MINGW_PREFIX}-windres)

# Libraries and headers for Windows only: the compiler's own and those under
# the roots given in CMAKE_FIND_ROOT_PATH; programs from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${KAVO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs carry the C++ runtime and winpthreads in themselves, so that wine
# needs no DLL beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Debian's wine64 package installs the loader outside PATH.
find_program(KAVO_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KAVO_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KAVO_WINE64})
endif()
