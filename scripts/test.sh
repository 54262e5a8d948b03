#!/usr/bin/env bash
# Builds everything and runs every test: unit, screen and real-window tests,
# the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, a
# bounded run of each fuzzer, and the web build in headless Chromium.
# Installs missing packages first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build_jobs.sh
./scripts/setup.sh

# The test programs (and labels of script tests) every build here must
# have: one the build left out fails the run instead of going unnoticed.
expected_tests=(core_tests look_tests tools_tests platform_tests audio_tests ui_tests menu_tests play_tests
                desktop layers)
expect_tests() {
  local build=$1 label count
  for label in "${expected_tests[@]}"; do
    count=$(ctest --test-dir "$build" -N -L "^$label\$" | sed -n 's/^Total Tests: //p')
    if [ "${count:-0}" -eq 0 ]; then
      echo "$build has no tests labelled $label" >&2
      exit 1
    fi
  done
}

cmake --preset dev >/dev/null
cmake --build build -j "$GF_JOBS"
expect_tests build
ctest --test-dir build --output-on-failure -j "$GF_JOBS"

cmake --preset asan >/dev/null
cmake --build build-sanitize -j "$GF_JOBS"
expect_tests build-sanitize
ctest --test-dir build-sanitize --output-on-failure -j "$GF_JOBS"

./scripts/fuzz.sh

# The web build in headless Chromium.
./scripts/test_web.sh
