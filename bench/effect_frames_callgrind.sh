#!/usr/bin/env bash
# Counts the instructions of every frame of the reveal and of the explosion
# (play_bench's heaviest_*_frame, one run each) under callgrind, and prints
# the heaviest frame of each effect: a figure the machine's noise leaves alone.
# Usage: bench/effect_frames_callgrind.sh [BIN_DIR]   (default build/bin; needs valgrind)
set -euo pipefail
bin=$(realpath "${1:-build/bin}")
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

printf '%-26s %7s %16s %8s %16s\n' effect frames heaviest_Ir at mean_Ir
for effect in reveal explosion; do
  dir="$scratch/$effect"
  mkdir "$dir"
  # Costs are zeroed as each frame starts and written out as it ends: one
  # numbered file per frame.
  GF_EFFECT_RUNS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    valgrind --tool=callgrind --zero-before='*before_effect_frame*' --dump-after='*::effect_frame(*' \
    --callgrind-out-file="$dir/frame" "$bin/play_bench" "--benchmark_filter=heaviest_${effect}_frame" \
    >/dev/null 2>&1
  for file in "$dir"/frame.*; do
    printf '%s %s\n' "${file##*.}" "$(awk '$1 == "summary:" { print $2 }' "$file")"
  done | sort -n | awk -v name="heaviest_${effect}_frame" '
    { n++; total += $2; if ($2 > most) { most = $2; at = $1 - 1 } }
    END { printf "%-26s %7d %16d %8d %16d\n", name, n, most, at, n ? total / n : 0 }'
done
