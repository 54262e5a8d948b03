#!/usr/bin/env bash
# CPU use of an untouched play with its clock ticking once a second, then with
# the window hidden (the clock stopped), each over 10 s, in a real window
# under Xvfb, with the music playing into SDL's dummy driver unless
# SDL_AUDIODRIVER names another (target under 3 % of one core).
# Usage: bench/play_idle_cpu.sh [bin folder] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
bin_dir=$(realpath "${1:-build/bin}")
seconds=${2:-10}
source scripts/window_session.sh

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
    'BEGIN { printf "idle play, %s: %.2f %% of one core over %d s (target < 3 %%)\n", what, 100 * ticks / hz / s, s }'
}

session_start_xvfb
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} session_launch_game "$bin_dir/glitchfield" \
  --puzzle=assets/data/puzzles/level_01_sunset.json
session_wait_for_window
sleep 2
measure "clock running"
# Unmapped, the window is hidden as a minimised one is.
xdotool windowunmap "$SESSION_WINDOW"
sleep 0.5
measure "window hidden"
