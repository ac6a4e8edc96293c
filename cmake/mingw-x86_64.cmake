# Cross build for 64-bit Windows with Debian's mingw-w64
# (g++-mingw-w64-x86-64). The tests use it where Wine cannot run 32-bit
# programs; the plug-ins' real host is 32-bit (mingw-i686.cmake).
set(QSX_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include("${CMAKE_CURRENT_LIST_DIR}/mingw.cmake")
