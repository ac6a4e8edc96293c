#!/usr/bin/env bash
# Builds the libraries the 64-bit Windows program links statically -- zlib,
# libdeflate, libpng and wxWidgets 3.2 (MSW port, Unicode) -- from Debian's source
# packages with the mingw-w64 cross compiler (tools/windows/deps-recipe.sh),
# into a machine-local cache folder named after the source versions built,
# the compiler and the recipe. A folder that is already complete is used as
# it is. Installs what it needs first (tools/install-deps.sh --windows-app).
#   tools/build-windows-deps.sh             build, or find in the cache
#   tools/build-windows-deps.sh --print-key fetch the sources, print the
#                                           folder they would be built in
# Prints the folder (the install prefix of all four) as its last line.
# When the newest source version of a library cannot be fetched and an
# older one is built, one warning line names both.
#   QUILLOT_WINDOWS_DEPS  the cache's parent folder
#                         (default ${XDG_CACHE_HOME:-$HOME/.cache}/quillot/windows-deps)
set -euo pipefail
cd "$(dirname "$(realpath "$0")")/.."

print_key=0
for arg in "$@"; do
  case "$arg" in
    --print-key) print_key=1 ;;
    *) echo "build-windows-deps: unknown option $arg" >&2; exit 2 ;;
  esac
done

bash tools/install-deps.sh --windows-app >&2

sources=(zlib libdeflate libpng1.6 wxwidgets3.2)
recipe=tools/windows/deps-recipe.sh
root=${QUILLOT_WINDOWS_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/quillot/windows-deps}

log() { echo "build-windows-deps: $*" >&2; }

# The versions apt offers, newest first.
source_versions() { apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -urV; }

# The key: the source versions, the compiler and the recipe (with the
# toolchain file it uses). key_of <package=version>...
toolchain=$(x86_64-w64-mingw32-g++-posix --version | head -1)
recipe_hash=$(cat "$recipe" cmake/mingw-x86_64.cmake cmake/mingw.cmake | sha256sum | cut -c1-12)
key_text_of() { echo "$* $toolchain recipe=$recipe_hash"; }
key_of() { key_text_of "$@" | sha256sum | cut -c1-16; }

mkdir -p "$root"
# One build at a time; a second caller waits and then finds it done.
exec 9>"$root/.lock"
flock 9

# --- the newest versions, if they are built already ---------------------
newest=()
for s in "${sources[@]}"; do
  v=$(source_versions "$s" | head -1)
  if [ -z "$v" ]; then
    log "apt knows no source package $s (deb-src missing? see tools/install-deps.sh --windows-app)"
    exit 1
  fi
  newest+=("$s=$v")
done
key=$(key_of "${newest[@]}")
if [ "$print_key" = 0 ] && [ -f "$root/$key/.complete" ]; then
  log "cached: $root/$key"
  echo "$root/$key"
  exit 0
fi

# --- sources ----------------------------------------------------------
# The newest version whose files the archive still serves: a mirror may
# list a security update it does not carry. An older one is built only
# with a warning, since it lacks the newer one's fixes. Its description
# (.dsc) alone tells, so a build found in the cache downloads no more.
work=$root/work
rm -rf "$work"
mkdir -p "$work"
built=()
fetch() {  # fetch <source package> [--dsc-only]
  local v first=""
  for v in $(source_versions "$1"); do
    first=${first:-$v}
    if (cd "$work" && apt-get source -qq ${2:-} "$1=$v" >"$work/fetch-$1.log" 2>&1); then
      [ "$v" = "$first" ] ||
        log "warning: $1 $first (the newest) could not be fetched; building the older $v, without the newer version's fixes"
      built+=("$1=$v")
      return 0
    fi
  done
  cat "$work/fetch-$1.log" >&2
  log "no version of $1 could be fetched"
  return 1
}
for s in "${sources[@]}"; do fetch "$s" --dsc-only; done
key=$(key_of "${built[@]}")
prefix=$root/$key
if [ "$print_key" = 1 ] || [ -f "$prefix/.complete" ]; then
  rm -rf "$work"
  [ "$print_key" = 1 ] || log "cached: $prefix"
  echo "$prefix"
  exit 0
fi
# The whole sources of the versions found, unpacked.
for b in "${built[@]}"; do
  (cd "$work" && apt-get source -qq "$b" >"$work/fetch-${b%%=*}.log" 2>&1) ||
    { cat "$work/fetch-${b%%=*}.log" >&2; log "the sources of $b could not be fetched"; exit 1; }
done

log "building into $prefix ($(key_text_of "${built[@]}"))"
start=$(date +%s)
rm -rf "$prefix"
bash "$recipe" "$work" "$prefix" || { log "the build failed; its logs are in $work"; exit 1; }
key_text_of "${built[@]}" >"$prefix/key.txt"
printf '%s\n' "${built[@]}" >"$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
log "built in $(($(date +%s) - start)) s: $prefix"
echo "$prefix"
