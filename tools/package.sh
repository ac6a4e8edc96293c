#!/usr/bin/env bash
# Builds the Debian package in build/ (quillot_<version>_<arch>.deb) and
# prints its path (the only line on stdout). Installs the Debian packages
# the build needs first.
#   bash tools/package.sh
#   sudo apt install ./build/quillot_<version>_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh --package >&2
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)" >&2
# A package of an older version must not pass for this one.
rm -f build/quillot_*.deb
(cd build && cpack -G DEB >/dev/null)
debs=(build/quillot_*.deb)
if [ "${#debs[@]}" -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "package.sh: expected one package in build/, found: ${debs[*]}" >&2
  exit 1
fi
echo "${debs[0]}"
