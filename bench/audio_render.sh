#!/usr/bin/env bash
# The game's sounds rendered offline through its audio manager and mixer
# (bench/audio_render_bench.cpp: the music, a click, a streak of clears, the
# losing sting with the music's LOST duck and low-pass, the boom), measured
# by sox: the whole render and the stretches the program names. Builds
# nothing: build the target audio_render_bench first.
# Usage: bench/audio_render.sh [bin folder] [out.wav]
set -euo pipefail
cd "$(dirname "$0")/.."
bin_dir=$(realpath "${1:-build/bin}")
out=${2:-${TMPDIR:-/tmp}/glitchfield_audio_render.wav}
program="$bin_dir/audio_render_bench"
[ -x "$program" ] || { echo "$(basename "$0"): no $program; build the target audio_render_bench" >&2; exit 1; }
command -v sox >/dev/null || { echo "$(basename "$0"): sox is missing; scripts/setup.sh installs it" >&2; exit 1; }

log=$("$program" "$out")
printf '%s\n' "$log" | grep -v '^window '

# figures NAME [sox effects before stat]: length, RMS, peak and sox's rough
# frequency, which falls once the low-pass takes the music's highs.
figures() {
  local name=$1
  shift
  sox "$out" -n "$@" stat 2>&1 | awk -v name="$name" '
    /^Length/ { len = $3 }
    /^Maximum amplitude/ { max = $3 }
    /^Minimum amplitude/ { min = $3 }
    /^RMS +amplitude/ { rms = $3 }
    /^Rough +frequency/ { freq = $3 }
    function dbfs(v) { return v > 0 ? 20 * log(v) / log(10) : -999 }
    END {
      peak = -min > max ? -min : max
      printf "%-16s %6.3f s  RMS %.4f (%6.1f dBFS)  peak %.4f (%6.1f dBFS)  rough frequency %5d Hz\n",
             name, len, rms, dbfs(rms), peak, dbfs(peak), freq
    }'
}

echo
figures whole
while read -r _ name start end; do
  figures "$name" trim "$start" "=$end"
done < <(printf '%s\n' "$log" | grep '^window ')
