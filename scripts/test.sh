#!/usr/bin/env bash
# Installs what is missing, builds the dev preset (sanitizers on) and runs every
# test. Exits non-zero on any failure. Needs no display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 4)
cmake --preset dev
cmake --build --preset dev -j "$jobs"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --preset dev -j "$jobs"
