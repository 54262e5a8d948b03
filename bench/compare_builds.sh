#!/usr/bin/env bash
# Runs the same benchmarks from two builds in one run, taking turns so that
# both see the same machine, and prints their figures side by side: the
# median real time of each benchmark over the rounds.
# Usage: bench/compare_builds.sh BEFORE_BIN AFTER_BIN [rounds] [program:filter ...]
#   default programs: the board's frame builds (dissolve and mid-play), the play
#   screen's and the puzzle loads.
set -euo pipefail
before=$(realpath "$1")
after=$(realpath "$2")
rounds=${3:-3}
shift $(($# < 3 ? $# : 3))
cases=("$@")
if [ ${#cases[@]} -eq 0 ]; then
  cases=("board_bench:BM_BoardFrameBuild|BM_PlayFrameBuild" "play_bench:build_frame_during_dissolve"
         "core_bench:BM_ParseDense12|BM_LoadTenFiles")
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# run SIDE BIN PROGRAM FILTER ROUND: one run's name,time,unit lines.
run() {
  local side=$1 bin=$2 program=$3 filter=$4 round=$5
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bin/$program" "--benchmark_filter=$filter" \
    --benchmark_format=csv 2>/dev/null |
    awk -F, 'NR > 1 && $1 !~ /_(mean|stddev|cv)"?$/ { gsub(/"/, "", $1); print $1 "," $3 "," $5 }' \
      >>"$scratch/$side"
}

for round in $(seq "$rounds"); do
  for c in "${cases[@]}"; do
    program=${c%%:*}
    filter=${c#*:}
    run before "$before" "$program" "$filter" "$round"
    run after "$after" "$program" "$filter" "$round"
  done
done

# median NAME SIDE: the median real time of NAME's runs on SIDE.
median() {
  awk -F, -v name="$1" '$1 == name { print $2 }' "$scratch/$2" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'
}

printf '%-52s %12s %12s %5s %8s\n' benchmark before after unit change
cut -d, -f1 "$scratch/before" | awk '!seen[$0]++' | while read -r name; do
  unit=$(awk -F, -v name="$name" '$1 == name { print $3; exit }' "$scratch/before")
  b=$(median "$name" before)
  a=$(median "$name" after)
  change=$(awk -v b="$b" -v a="$a" 'BEGIN { if (b > 0 && a != "-") printf "%+.1f%%", (a - b) * 100 / b; else print "-" }')
  printf '%-52s %12s %12s %5s %8s\n' "$name" "$b" "$a" "$unit" "$change"
done
