#!/usr/bin/env bash
# Builds the game and starts it; arguments are passed on to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target glitchfield
exec ./build/bin/glitchfield -- "$@"
