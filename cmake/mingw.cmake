# The part of the mingw-w64 toolchain files (mingw-i686.cmake,
# mingw-x86_64.cmake) that does not depend on the target: they set
# QSX_MINGW_PREFIX and CMAKE_SYSTEM_PROCESSOR, then include this.
set(CMAKE_SYSTEM_NAME Windows)

# The posix threading flavour: it has std::mutex, which GoogleTest needs;
# -static below keeps its winpthread out of the DLLs' imports.
find_program(CMAKE_C_COMPILER NAMES ${QSX_MINGW_PREFIX}-gcc-posix ${QSX_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${QSX_MINGW_PREFIX}-g++-posix ${QSX_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${QSX_MINGW_PREFIX}-windres REQUIRED)

# Look for headers and libraries of the target only, programs of the build
# machine only. Folders of target libraries given with
# -DCMAKE_FIND_ROOT_PATH=... come first.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${QSX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything the programs and DLLs need from the compiler's runtime is
# linked in, so they run from any folder.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
