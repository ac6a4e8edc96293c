#!/usr/bin/env bash
# Builds the program and opens it on the demo cartridge (or on the file given).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)" --target quillot make-demo-rom
rom="${1:-build/demo/quillot-demo.gbc}"
[ -f "$rom" ] || build/tools/make-demo-rom "$rom"
exec build/app/quillot "$rom"
