#!/usr/bin/env bash
# Builds the libraries the 64-bit Windows program links statically -- zlib,
# libpng and wxWidgets 3.2 (MSW port, Unicode) -- from Debian's source
# packages with the mingw-w64 cross compiler, into a machine-local cache
# folder named after the source versions, the compiler and this recipe.
# A folder that is already complete is used as it is.
# Needs `tools/install-deps.sh --windows-app` (deb-src, dpkg-dev).
#   tools/build-windows-deps.sh
# Prints the folder (the install prefix of all three) as its last line.
#   QUILLOT_WINDOWS_DEPS  the cache's parent folder
#                         (default ${XDG_CACHE_HOME:-$HOME/.cache}/quillot/windows-deps)
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."

host=x86_64-w64-mingw32
cc=$host-gcc-posix
cxx=$host-g++-posix
jobs=2
sources=(zlib libpng1.6 wxwidgets3.2)
root=${QUILLOT_WINDOWS_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/quillot/windows-deps}

log() { echo "build-windows-deps: $*" >&2; }

# The versions apt offers, newest first.
source_versions() { apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -urV; }

# --- the cache key ----------------------------------------------------
key_text=""
for s in "${sources[@]}"; do
  v=$(source_versions "$s" | head -1)
  if [ -z "$v" ]; then
    log "apt knows no source package $s (run tools/install-deps.sh --windows-app)"
    exit 1
  fi
  key_text+="$s=$v "
done
toolchain=$("$cxx" --version | head -1)
key_text+="$toolchain recipe=$(sha256sum "$self" | cut -c1-12)"
key=$(echo "$key_text" | sha256sum | cut -c1-16)
prefix=$root/$key
mkdir -p "$root"

# One build at a time per key; a second caller waits and then finds it done.
exec 9>"$root/$key.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  log "cached: $prefix"
  echo "$prefix"
  exit 0
fi

log "building into $prefix ($key_text)"
start=$(date +%s)
rm -rf "$prefix"
work=$root/$key.work
rm -rf "$work"
mkdir -p "$work" "$prefix/include" "$prefix/lib"

# --- sources ----------------------------------------------------------
# The newest version whose files the archive still serves: a mirror may
# list a security update it does not carry.
fetch() {  # fetch <source package>
  local v
  for v in $(source_versions "$1"); do
    if (cd "$work" && apt-get source -qq "$1=$v" >"$work/fetch-$1.log" 2>&1); then
      echo "$1=$v" >>"$prefix/versions.txt"
      return 0
    fi
    log "$1 $v could not be fetched, trying an older version"
  done
  cat "$work/fetch-$1.log" >&2
  log "no version of $1 could be fetched"
  return 1
}
for s in "${sources[@]}"; do fetch "$s"; done
srcdir() { find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1" | head -1; }

toolchain_file=$PWD/cmake/mingw-x86_64.cmake

# --- zlib: the static library and its two headers -----------------------
z=$(srcdir 'zlib-*')
cmake -S "$z" -B "$work/zlib-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" \
  -DCMAKE_BUILD_TYPE=Release >"$work/zlib.log" 2>&1
cmake --build "$work/zlib-build" -j "$jobs" --target zlibstatic >>"$work/zlib.log" 2>&1
cp "$work/zlib-build/libzlibstatic.a" "$prefix/lib/libz.a"
cp "$z/zlib.h" "$work/zlib-build/zconf.h" "$prefix/include/"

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

echo "$key_text" >"$prefix/key.txt"
touch "$prefix/.complete"
rm -rf "$work"
log "built in $(($(date +%s) - start)) s: $prefix"
echo "$prefix"
