# Cross-building for 64-bit Windows with Debian's MinGW-w64 compilers:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64.cmake
# The POSIX-threads variants of the compilers are used because the Win32-threads
# ones lack std::thread. Programs built here run under Wine, which ctest uses to
# start the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PAIRLET_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PAIRLET_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PAIRLET_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PAIRLET_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PAIRLET_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(PAIRLET_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PAIRLET_WINE})

# A Qt for Windows (scripts/build-qt-windows.sh) lives outside the MinGW
# root; the folders CMAKE_PREFIX_PATH names are roots to search too, or
# find_package would look for them under the MinGW root alone.
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
