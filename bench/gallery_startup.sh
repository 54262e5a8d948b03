#!/usr/bin/env bash
# Time from starting the widget gallery, headless, to its first drawn frame:
# the wall time from spawn until it prints the line it writes right after
# that frame, beside the gallery's own figure counted from main(); the
# medians of five runs.
# Usage: bench/gallery_startup.sh [bin folder] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
bin_dir=$(realpath "${1:-build/bin}")
runs=${2:-5}
source scripts/window_session.sh

# Microseconds as "ms.d".
as_ms() { printf '%d.%d' $(($1 / 1000)) $((($1 % 1000) / 100)); }

from_spawn=()
from_main=()
for run in $(seq "$runs"); do
  drawn=""
  own=""
  # EPOCHREALTIME needs no fork, so the spawn is timed alone.
  started=${EPOCHREALTIME/./}
  while IFS= read -r line; do
    if [ -z "$drawn" ] && [[ $line == "first frame after "* ]]; then
      drawn=${EPOCHREALTIME/./}
      own=${line#first frame after }
      own=${own% ms}
    fi
  done < <("$bin_dir/platform_gallery" "--out=$SESSION_SCRATCH/run$run" 2>&1)
  [ -n "$drawn" ] || session_fail "run $run printed no first frame"
  from_spawn+=($((drawn - started)))
  # The gallery prints tenths of a millisecond.
  from_main+=($((10#${own/./} * 100)))
done
spawn_ms=()
for t in "${from_spawn[@]}"; do spawn_ms+=("$(as_ms "$t")"); done
printf 'gallery first frame: median %s ms from spawn, %s ms from main()  (runs: %s)\n' \
  "$(as_ms "$(session_median "${from_spawn[@]}")")" "$(as_ms "$(session_median "${from_main[@]}")")" \
  "$(printf '%s ' "${spawn_ms[@]}" | sed 's/ $//')"
