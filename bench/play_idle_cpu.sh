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

session_start_xvfb
session_launch_game "$bin_dir/glitchfield" --puzzle=assets/data/puzzles/level_01_sunset.json
session_wait_for_window
sleep 2
session_cpu_use "idle play, clock running" "$seconds"
# Unmapped, the window is hidden as a minimised one is.
xdotool windowunmap "$SESSION_WINDOW"
sleep 0.5
session_cpu_use "idle play, window hidden" "$seconds"
