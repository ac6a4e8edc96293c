#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and only the
# ones that are missing, so a second run costs a dpkg query.
#   tools/install-deps.sh            build + test packages for the Linux build
#   tools/install-deps.sh --windows  also the mingw-w64 cross compiler, Wine and
#                                    the Unicorn CPU emulator
#   tools/install-deps.sh --package  also what building the Debian package needs
#   tools/install-deps.sh --package-checks
#                                    also the tools the package test checks it with
#   tools/install-deps.sh --fuzz     also clang and its libFuzzer and sanitizer runtimes
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libwxgtk3.2-dev libpng-dev zlib1g-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev nlohmann-json3-dev
  xvfb xauth pngcheck imagemagick valgrind
  # tmxrasterizer, Tiled's own renderer, checks the exported Tiled maps.
  tiled
)
windows=0
for arg in "$@"; do
  case "$arg" in
    --windows) windows=1 ;;
    # CPack's Debian generator: dpkg-shlibdeps (dpkg-dev) and file.
    --package) packages+=(dpkg-dev file) ;;
    --package-checks) packages+=(lintian desktop-file-utils appstream groff-base xdotool) ;;
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    *) echo "install-deps: unknown option $arg" >&2; exit 2 ;;
  esac
done
if [ "$windows" = 1 ]; then
  packages+=(g++-mingw-w64-i686 binutils-mingw-w64-i686 wine wine32:i386)
  # The 32-bit DLLs run on an emulated CPU on every test run, whether or not
  # the machine can run 32-bit programs (tests/plugins_emu).
  packages+=(libunicorn-dev)
  # Where 32-bit programs cannot run, the Windows tests also run as 64-bit
  # programs under wine64; localedef needs the locale sources.
  packages+=(g++-mingw-w64-x86-64-posix wine64 locales)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ "${#missing[@]}" -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if [ "$windows" = 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
echo "install-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
