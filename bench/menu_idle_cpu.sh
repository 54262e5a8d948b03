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

# User and system time of the game so far, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$SESSION_GAME_PID/stat"; }

# Prints the share of one core the game used over the next `seconds`.
measure() {
  local before after
  before=$(cpu_ticks)
  sleep "$seconds"
  after=$(cpu_ticks)
  kill -0 "$SESSION_GAME_PID" 2>/dev/null || session_fail "the game ended early: $(cat "$SESSION_SCRATCH/game.log")"
  awk -v ticks="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$seconds" -v what="$1" \
    'BEGIN { printf "idle menu with music, %s: %.2f %% of one core over %d s (target < 3 %%)\n", what, 100 * ticks / hz / s, s }'
}

session_start_xvfb
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} session_launch_game "$bin_dir/glitchfield"
session_wait_for_window
sleep 2
grep -q "no music" "$SESSION_SCRATCH/game.log" && session_fail "the music did not play: $(cat "$SESSION_SCRATCH/game.log")"
measure "untouched"
# A player's pointer rests somewhere on the window, over no control.
xdotool mousemove --window "$SESSION_WINDOW" 100 650
sleep 0.5
measure "after the pointer moved in"
