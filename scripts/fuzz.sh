#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each for a bounded time (seconds,
# 20 by default). Corpora live in build-fuzz/corpus/<name>, seeded from
# fuzz/seeds/<name> when present.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DGF_FUZZ=ON -DGF_BUILD_GAME=OFF \
  -DGF_BUILD_TESTS=OFF -DGF_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc)"
for harness in build-fuzz/bin/*_fuzz; do
  name=$(basename "$harness")
  corpus=build-fuzz/corpus/$name
  mkdir -p "$corpus"
  seeds=()
  [ -d "fuzz/seeds/$name" ] && seeds=("fuzz/seeds/$name")
  echo "fuzzing $name for ${seconds}s"
  "$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=0 "$corpus" "${seeds[@]}" 2>"build-fuzz/$name.log" \
    || { tail -40 "build-fuzz/$name.log"; exit 1; }
done
