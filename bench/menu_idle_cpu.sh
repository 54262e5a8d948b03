#!/usr/bin/env bash
# CPU use of the idle menu with the music playing, over 10 s, in a real
# window under Xvfb (target under 3 % of one core). The sound goes to SDL's
# dummy driver unless SDL_AUDIODRIVER names another; it still mixes.
# Usage: bench/menu_idle_cpu.sh [bin folder] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
bin_dir=$(realpath "${1:-build/bin}")
seconds=${2:-10}
source scripts/window_session.sh
session_past_how_to

session_start_xvfb
session_launch_game "$bin_dir/glitchfield"
session_wait_for_window
sleep 2
grep -q "no music" "$SESSION_SCRATCH/game.log" && session_fail "the music did not play: $(cat "$SESSION_SCRATCH/game.log")"
session_cpu_use "idle menu with music, untouched" "$seconds"
# A player's pointer rests somewhere on the window, over no control.
xdotool mousemove --window "$SESSION_WINDOW" 100 650
sleep 0.5
session_cpu_use "idle menu with music, after the pointer moved in" "$seconds"
