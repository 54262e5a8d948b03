#!/usr/bin/env bash
# Prints how long `check_puzzle hack` takes on a 12 x 12 puzzle with 100 safe
# cells (the skyline level), at the ramp's full percentages (level 20) and
# beyond (level 30). Target: under 50 ms per run.
# Usage: bench/puzzle_tool_timing.sh [build folder] [runs], defaults build, 20.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
runs=${2:-20}
tool="$build_dir/bin/check_puzzle"
[ -x "$tool" ] || { echo "build check_puzzle first: $tool is missing" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for level in 20 30; do
  file="$scratch/level_${level}_skyline.json"
  cp assets/data/puzzles/level_26_skyline.json "$file"
  "$tool" -- hack "$file"
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do "$tool" -- hack "$file" >/dev/null; done
  end=$(date +%s%N)
  echo "hack level $level: $(( (end - start) / runs / 1000 )) us per run (mean of $runs, process start included)"
done
