#!/usr/bin/env bash
# Builds the game and starts it; arguments are passed on to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build_jobs.sh
./scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build build -j "$GF_JOBS" --target glitchfield
exec ./build/bin/glitchfield -- "$@"
