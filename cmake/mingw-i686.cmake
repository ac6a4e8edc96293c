# Cross build for 32-bit Windows with Debian's mingw-w64 (g++-mingw-w64-i686):
#   cmake -S plugins -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(QSX_MINGW_PREFIX i686-w64-mingw32)
# The posix threading flavour: it has std::mutex, which GoogleTest needs;
# -static below keeps its winpthread out of the DLLs' imports.
foreach(lang C CXX)
  if(lang STREQUAL "C")
    set(driver gcc)
  else()
    set(driver g++)
  endif()
  find_program(QSX_MINGW_${lang} NAMES ${QSX_MINGW_PREFIX}-${driver}-posix
                                        ${QSX_MINGW_PREFIX}-${driver} REQUIRED)
  set(CMAKE_${lang}_COMPILER "${QSX_MINGW_${lang}}")
endforeach()
find_program(CMAKE_RC_COMPILER NAMES ${QSX_MINGW_PREFIX}-windres REQUIRED)
find_program(CMAKE_OBJDUMP NAMES ${QSX_MINGW_PREFIX}-objdump)

# Look for headers and libraries of the target only, programs of the build
# machine only.
set(CMAKE_FIND_ROOT_PATH /usr/${QSX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything the programs and DLLs need from the compiler's runtime is
# linked in, so they run from any folder.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
