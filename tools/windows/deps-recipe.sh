#!/usr/bin/env bash
# How the Windows program's libraries are built: zlib, libdeflate, libpng
# and wxWidgets 3.2 (MSW port, Unicode, static) with the mingw-w64 cross
# compiler, from Debian source trees already unpacked in <work>, into
# <prefix>. Run by tools/build-windows-deps.sh, whose cache key holds this
# file's hash: a change here builds the libraries afresh.
#   tools/windows/deps-recipe.sh <work> <prefix>
set -euo pipefail
cd "$(dirname "$0")/../.."

work=${1:?usage: deps-recipe.sh <work> <prefix>}
prefix=${2:?usage: deps-recipe.sh <work> <prefix>}
host=x86_64-w64-mingw32
cc=$host-gcc-posix
cxx=$host-g++-posix
jobs=2
toolchain_file=$PWD/cmake/mingw-x86_64.cmake
srcdir() { find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1" | head -1; }
mkdir -p "$prefix/include" "$prefix/lib"

# --- zlib: the static library and its two headers -----------------------
z=$(srcdir 'zlib-*')
cmake -S "$z" -B "$work/zlib-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" \
  -DCMAKE_BUILD_TYPE=Release >"$work/zlib.log" 2>&1
cmake --build "$work/zlib-build" -j "$jobs" --target zlibstatic >>"$work/zlib.log" 2>&1
cp "$work/zlib-build/libzlibstatic.a" "$prefix/lib/libz.a"
cp "$z/zlib.h" "$work/zlib-build/zconf.h" "$prefix/include/"

# --- libdeflate: the static library and its header ------------------------
# Its own makefile knows the mingw-w64 compilers and names the static
# library for them libdeflatestatic.lib; the tools and the DLL stay unbuilt.
d=$(srcdir 'libdeflate-*')
make -C "$d" -j "$jobs" CC="$cc" AR="$host-ar" libdeflatestatic.lib >"$work/libdeflate.log" 2>&1 ||
  { tail -40 "$work/libdeflate.log" >&2; exit 1; }
cp "$d/libdeflatestatic.lib" "$prefix/lib/libdeflate.a"
cp "$d/libdeflate.h" "$prefix/include/"

# --- libpng: the static library only (no DLL, tools or tests) -----------
p=$(srcdir 'libpng1.6-*')
cmake -S "$p" -B "$work/png-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
  >"$work/png.log" 2>&1
cmake --build "$work/png-build" -j "$jobs" >>"$work/png.log" 2>&1
cmake --install "$work/png-build" >>"$work/png.log" 2>&1

# --- wxWidgets: base and core of the MSW port, static, Unicode ---------
# The program uses the core and base libraries only: everything that would
# add a library or a third-party dependency stays out, which also keeps a
# build from nothing short.
w=$(srcdir 'wxwidgets3.2-*')
mkdir -p "$work/wx-build"
(cd "$work/wx-build" &&
  CC=$cc CXX=$cxx CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" \
  "$w/configure" --host=$host --build="$(gcc -dumpmachine)" --prefix="$prefix" \
    --with-msw --enable-unicode --disable-shared --disable-debug_info \
    --with-libpng=sys --with-zlib=sys \
    --without-libjpeg --without-libtiff --without-liblzma --without-expat \
    --without-regex --without-opengl --disable-svg \
    --disable-xrc --disable-html --disable-htmlhelp --disable-richtext \
    --disable-aui --disable-propgrid --disable-ribbon --disable-stc \
    --disable-webview --disable-mediactrl --disable-webrequest \
    --disable-sockets --disable-protocols --disable-url --disable-fs_inet \
    --disable-ipc --disable-sound --disable-help --disable-mshtmlhelp --disable-debugreport \
    >"$work/wx-configure.log" 2>&1) || { tail -40 "$work/wx-configure.log" >&2; exit 1; }
make -C "$work/wx-build" -j "$jobs" >"$work/wx-build.log" 2>&1 || { tail -40 "$work/wx-build.log" >&2; exit 1; }
make -C "$work/wx-build" install >"$work/wx-install.log" 2>&1
