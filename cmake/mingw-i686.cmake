# Cross build for 32-bit Windows, the plug-ins' real host, with Debian's
# mingw-w64 (g++-mingw-w64-i686):
#   cmake -S plugins -B build-win-plugins -DCMAKE_TOOLCHAIN_FILE=$PWD/cmake/mingw-i686.cmake
set(QSX_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
include("${CMAKE_CURRENT_LIST_DIR}/mingw.cmake")
