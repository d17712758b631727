# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads flavour, which
# gives std::thread and std::mutex). The programs link statically, so that each .exe runs
# alone, under Wine as on Windows; CMake runs them through Wine where it must run one.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(toolchainPrefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${toolchainPrefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${toolchainPrefix}-g++-posix)
set(CMAKE_RC_COMPILER ${toolchainPrefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${toolchainPrefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(QUARRIX_WINE NAMES wine wine64)
if(QUARRIX_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUARRIX_WINE})
endif()
