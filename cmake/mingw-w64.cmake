# Cross-compiles the Windows program with MinGW-w64 (Debian's g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# The posix thread model is used because its libstdc++ has std::thread and std::mutex;
# cmake/Windows.cmake links the runtime statically, so the program needs no MinGW DLL.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QZ58_MINGW_PREFIX x86_64-w64-mingw32)
find_program(QZ58_MINGW_CXX NAMES ${QZ58_MINGW_PREFIX}-g++-posix ${QZ58_MINGW_PREFIX}-g++ REQUIRED)
find_program(QZ58_MINGW_CC NAMES ${QZ58_MINGW_PREFIX}-gcc-posix ${QZ58_MINGW_PREFIX}-gcc REQUIRED)
find_program(QZ58_MINGW_RC NAMES ${QZ58_MINGW_PREFIX}-windres REQUIRED)
set(CMAKE_CXX_COMPILER ${QZ58_MINGW_CXX})
set(CMAKE_C_COMPILER ${QZ58_MINGW_CC})
set(CMAKE_RC_COMPILER ${QZ58_MINGW_RC})

# Headers and libraries come from the MinGW sysroot only, programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${QZ58_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs built here run under Wine on the build machine (used by try_run and ctest).
find_program(QZ58_WINE NAMES wine wine64)
if(QZ58_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QZ58_WINE})
endif()
