#!/usr/bin/env bash
# Rebuilds every shipped puzzle from its layout in content/layouts/ and hacks
# it by the level ramp, so the puzzle folder holds exactly what the tools make.
# Usage: scripts/build_levels.sh [build folder] [puzzle folder]
# (defaults: build, assets/data/puzzles).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build_jobs.sh
build_dir=${1:-build}
puzzle_dir=${2:-assets/data/puzzles}
tool="$build_dir/bin/check_puzzle"
if [ ! -x "$tool" ]; then
  cmake -S . -B "$build_dir" >/dev/null
  cmake --build "$build_dir" --target check_puzzle -j "$GF_JOBS"
fi

mkdir -p "$puzzle_dir"
while IFS='|' read -r stem name lives; do
  case "$stem" in '' | '#'*) continue ;; esac
  out="$puzzle_dir/$stem.json"
  "$tool" -- build "$out" "$name" "$lives" "--layout=content/layouts/$stem.txt"
  "$tool" -- hack "$out" --write
done <content/levels.txt
