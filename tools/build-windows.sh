#!/usr/bin/env bash
# Cross-builds the Windows release: the desktop program quillot.exe and the
# exporter quillot-export.exe for 64-bit Windows, each one self-contained
# file, and the six plug-ins for their 32-bit host; then packs them with a
# read-me and the licence into build-windows/quillot-windows-x64.zip, and
# into the installer build-windows/quillot-windows-x64.msi (wixl).
# Installs what it needs first (tools/install-deps.sh --windows-app). The
# libraries come from tools/build-windows-deps.sh (cached after the first
# build).
#   tools/build-windows.sh
#   QUILLOT_WINDOWS_PREFIX  the libraries' folder, if they were built elsewhere
set -euo pipefail
cd "$(dirname "$0")/.."

for arg in "$@"; do
  echo "build-windows: unknown option $arg" >&2
  exit 2
done

bash tools/install-deps.sh --windows-app
out=build-windows
host=x86_64-w64-mingw32
mkdir -p "$out"

prefix=${QUILLOT_WINDOWS_PREFIX:-$(bash tools/build-windows-deps.sh | tail -1)}

# --- the two programs -------------------------------------------------
# The JSON library is headers only, the same for every platform: Debian's,
# through a package file of our own, because Debian's would put all of the
# build machine's /usr/include before the target's headers.
json=$PWD/$out/json
mkdir -p "$json/include"
ln -sfn /usr/include/nlohmann "$json/include/nlohmann"
cp /usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake "$json/"
# Found by more than one folder of the build: the target is made once.
cat >"$json/nlohmann_jsonConfig.cmake" <<EOF
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "$json/include")
endif()
EOF

# Headers and libraries of the target from the cache only (the toolchain's
# own folder also holds a zlib).
cmake -S . -B "$out/app" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DQUILLOT_TESTS=OFF -DQUILLOT_PLUGINS=OFF \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DwxWidgets_CONFIG_EXECUTABLE="$prefix/bin/wx-config" \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
  -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a" \
  -Dnlohmann_json_DIR="$json" \
  >"$out/app-configure.log" 2>&1 || { cat "$out/app-configure.log" >&2; exit 1; }
cmake --build "$out/app" -j "$(nproc)" --target quillot quillot-export >"$out/app-build.log" 2>&1 ||
  { tail -40 "$out/app-build.log" >&2; exit 1; }

# --- the plug-ins, for their 32-bit host -------------------------------
cmake -S plugins -B "$out/plugins" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE=Release >"$out/plugins-configure.log" 2>&1 ||
  { cat "$out/plugins-configure.log" >&2; exit 1; }
cmake --build "$out/plugins" -j "$(nproc)" --target qsx_plugins >"$out/plugins-build.log" 2>&1 ||
  { tail -40 "$out/plugins-build.log" >&2; exit 1; }

# --- the ZIP ----------------------------------------------------------
# Symbols stripped: the files are for users; the build folder keeps the
# unstripped programs.
stage=$out/zip
rm -rf "$stage" "$out/quillot-windows-x64.zip"
mkdir -p "$stage/plugins"
for exe in quillot quillot-export; do
  "$host-strip" -o "$stage/$exe.exe" "$(find "$out/app" -name "$exe.exe" -type f | head -1)"
done
cp "$out"/plugins/plugins/*.qsx "$stage/plugins/"
# Windows line ends for Notepad.
sed 's/$/\r/' resources/windows/README.txt >"$stage/README.txt"
sed 's/$/\r/' LICENSE >"$stage/LICENSE.txt"
(cd "$stage" && TZ=UTC zip -q -X -r ../quillot-windows-x64.zip README.txt LICENSE.txt quillot.exe quillot-export.exe plugins)
echo "build-windows: $out/quillot-windows-x64.zip"
unzip -l "$out/quillot-windows-x64.zip"

# --- the installer ----------------------------------------------------
# The same files, with the program's icon and the version of the build.
version=$(sed -n 's/^project(Quillot VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
icon=$(find "$out/app" -name quillot.ico -type f | head -1)
rm -f "$out/quillot-windows-x64.msi"
wixl --arch x64 -D Version="$version" -D Stage="$stage" -D Icon="$icon" \
  -o "$out/quillot-windows-x64.msi" resources/windows/quillot.wxs
echo "build-windows: $out/quillot-windows-x64.msi (Quillot $version)"
