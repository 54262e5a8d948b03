#!/usr/bin/env bash
# Times whole runs of the generators and prints the figures (targets:
# generate_sfx under 0.2 s, generate_music under 1 s; the icon has none).
# Each program runs in a scratch folder, so the committed assets stay as
# they are.
# Usage: bench/generators_timing.sh [bin folder] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
bin_dir=$(realpath "${1:-build/bin}")
runs=${2:-5}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

time_program() {
  local program=$1 target_ms=${2:-}
  local -a times=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    (cd "$scratch" && "$bin_dir/$program" >/dev/null)
    end=$(date +%s%N)
    times+=($(((end - start) / 1000000)))
  done
  local sorted
  sorted=$(printf '%s\n' "${times[@]}" | sort -n | tr '\n' ' ')
  local median
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
  local target="no target"
  [ -n "$target_ms" ] && target="target < $target_ms ms"
  printf '%-15s median %5d ms  (%s; runs: %s)\n' "$program" "$median" "$target" "$sorted"
}

time_program generate_sfx 200
time_program generate_music 1000
time_program generate_icon
