#!/usr/bin/env bash
# Builds everything and runs every test: unit, screen and real-window tests,
# the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, a
# bounded run of each fuzzer, and the web build in headless Chromium.
# Installs missing packages first.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -DGF_SANITIZE=ON -DGF_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

if [ -f fuzz/CMakeLists.txt ]; then
  ./scripts/fuzz.sh
fi

# The web build in headless Chromium.
./scripts/test_web.sh
