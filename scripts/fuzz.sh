#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each for a bounded time (seconds:
# the first argument, else $GF_FUZZ_SECONDS, else 20). Corpora live in
# build-fuzz/corpus/<name>, seeded from fuzz/seeds/<name> and from
# build-fuzz/seeds/<name> (seeds the build copies from installed packages)
# when present; inputs that fail land in build-fuzz/<name>-crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build_jobs.sh
seconds=${1:-${GF_FUZZ_SECONDS:-20}}
# UBSan only logs by default and the run would still pass; undefined
# behaviour has to stop the fuzzer like a crash does. Ours come last so a
# caller's options cannot turn that off.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}halt_on_error=1:print_stacktrace=1"
# clang, GF_FUZZ and no SDL parts, into build-fuzz/ (CMakePresets.json).
cmake --preset fuzz >/dev/null
cmake --build build-fuzz -j "$GF_JOBS"
for harness in build-fuzz/bin/*_fuzz; do
  name=$(basename "$harness")
  corpus=build-fuzz/corpus/$name
  mkdir -p "$corpus"
  seeds=()
  for folder in "fuzz/seeds/$name" "build-fuzz/seeds/$name"; do
    if [ -d "$folder" ]; then seeds+=("$folder"); fi
  done
  echo "fuzzing $name for ${seconds}s"
  "$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=0 -artifact_prefix="build-fuzz/$name-" \
    "$corpus" "${seeds[@]}" 2>"build-fuzz/$name.log" \
    || { tail -40 "build-fuzz/$name.log"; exit 1; }
done
