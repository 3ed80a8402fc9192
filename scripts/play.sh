#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game.
# Extra arguments go to the game (for example --headless --seconds 10).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 4)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target seafeast
# Until the title screen and the HUD land, a window with no arguments shows a
# match played on automatic input.
if [ $# -eq 0 ]; then
  set -- --scene match
fi
exec ./build/release/src/seafeast "$@"
