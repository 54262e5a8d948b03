#!/usr/bin/env bash
# Our generator beside a peer's in one run: generator_bench's 12 x 12 figures
# (generation plus the checking solves, median and worst of 1000 seeds), then
# the mean time per board of `sgt-pattern --generate N 12x12` (Debian's
# sgt-puzzles, picture-logic puzzles only), when it is installed.
# Usage: bench/puzzle_generation.sh [build folder] [boards], defaults build, 1000.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
boards=${2:-1000}
bench="$build_dir/bin/generator_bench"
[ -x "$bench" ] || { echo "build generator_bench first: $bench is missing" >&2; exit 1; }

"$bench" --benchmark_filter='BM_GenerateAndCheck/12/'
peer=/usr/games/sgt-pattern
if [ ! -x "$peer" ]; then
  echo "sgt-pattern: not installed (apt-get install sgt-puzzles to compare)"
  exit 0
fi
start=$(date +%s%N)
"$peer" --generate "$boards" 12x12 2>/dev/null | wc -l >/dev/null
end=$(date +%s%N)
echo "sgt-pattern 12x12: $(( (end - start) / boards / 1000 )) us per board (mean of $boards, one process)"
