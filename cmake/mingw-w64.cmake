# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
#   cmake --build build-win          ->  build-win/quiz.exe, needing no DLL beside it
# CTest runs the Windows tests under wine, when it is installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(WINE_PROGRAM NAMES wine wine64 NO_CMAKE_FIND_ROOT_PATH)
if(WINE_PROGRAM)
  # wine's own diagnostics would mix with the programs' standard error.
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all ${WINE_PROGRAM})
endif()

# Every program of the build carries its C and C++ runtime: nothing to copy beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
