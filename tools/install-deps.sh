#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and only the
# ones that are missing, so a second run costs a dpkg query.
#   tools/install-deps.sh            build + test packages for the Linux build
#   tools/install-deps.sh --windows  also the mingw-w64 cross compiler, Wine and
#                                    the Unicorn CPU emulator
#   tools/install-deps.sh --windows-app
#                                    also what the Windows program's build and
#                                    tests need, and Debian's source archive
#                                    (deb-src) for its libraries' sources
#   tools/install-deps.sh --package  also what building the Debian package needs
#   tools/install-deps.sh --package-checks
#                                    also the tools the package test checks it with
#   tools/install-deps.sh --fuzz     also clang and its libFuzzer and sanitizer runtimes
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  # Build folders made afresh (a clean clone, CI) reuse earlier compiles.
  ccache
  libwxgtk3.2-dev libpng-dev zlib1g-dev
  # PNG files are compressed with libdeflate.
  libdeflate-dev
  # The contents list lays its lines out with the toolkit's own text engine.
  libpango1.0-dev
  # The plane window sets its scroll bars through GTK itself.
  libgtk-3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev nlohmann-json3-dev
  xvfb xauth pngcheck imagemagick valgrind
  # The program's own process is driven with xdotool, its clipboard read
  # with xclip, as another program reads it.
  xdotool xclip
  # A window manager (openbox, asked through xprop) maximises the window
  # as a desktop does.
  openbox x11-utils
  # tmxrasterizer, Tiled's own renderer, checks the exported Tiled maps.
  tiled
  # The web atlas carries Debian's Leaflet; its tests drive headless Chromium.
  libjs-leaflet chromium chromium-driver python3-selenium
)
windows=0
windows_app=0
for arg in "$@"; do
  case "$arg" in
    --windows) windows=1 ;;
    # apt-get source needs dpkg-source (dpkg-dev); the icon is converted
    # by ImageMagick; the GUI test drives the window with xdotool and reads
    # its icon with xprop (x11-utils); wixl makes the installer.
    --windows-app)
      windows=1 windows_app=1
      packages+=(dpkg-dev zip unzip xdotool x11-utils xvfb xauth imagemagick wixl) ;;
    # CPack's Debian generator: dpkg-shlibdeps (dpkg-dev) and file.
    --package) packages+=(dpkg-dev file) ;;
    --package-checks) packages+=(lintian desktop-file-utils appstream groff-base xdotool xclip) ;;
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

# apt-get source reads the deb-src entries: add that type to the archive's
# entries where it is missing, in whichever format this machine uses.
add_deb_src() {
  local changed=0 f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    if grep -qE '^Types:.*\bdeb\b' "$f" && ! grep -qE '^Types:.*\bdeb-src\b' "$f"; then
      $SUDO sed -i -E '/^Types:/{/\bdeb-src\b/!s/\bdeb\b/deb deb-src/}' "$f"
      changed=1
    fi
  done
  if [ -f /etc/apt/sources.list ] && grep -qE '^deb ' /etc/apt/sources.list &&
     ! grep -qE '^deb-src ' /etc/apt/sources.list; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $SUDO tee -a /etc/apt/sources.list >/dev/null
    changed=1
  fi
  if [ "$changed" = 1 ] || ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx Sources; then
    echo "install-deps: reading the source package lists" >&2
    $SUDO apt-get "${wait_for_lock[@]}" update -qq
  fi
}

SUDO=""
# Another install on the machine (a second script, unattended upgrades)
# holds apt's lock for a while: wait for it rather than fail.
wait_for_lock=(-o DPkg::Lock::Timeout=900)
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
[ "$windows_app" = 1 ] && add_deb_src

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ "${#missing[@]}" -eq 0 ] && exit 0

if [ "$windows" = 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
echo "install-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get "${wait_for_lock[@]}" update -qq
$SUDO apt-get "${wait_for_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
