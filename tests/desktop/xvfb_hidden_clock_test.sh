#!/usr/bin/env bash
# Plays level 1 in a window on a private X server and hides the window
# (unmapped, as a minimised one is) for three seconds: the bar's clock must
# show the same time after as before. A clock stopped as it should can still
# turn a second between the two pictures, so up to three tries are made; a
# clock that ran on never shows the same time after three seconds.
# Usage: xvfb_hidden_clock_test.sh <build folder>
set -euo pipefail
bin=$(realpath "$1")/bin
source "$(dirname "$(realpath "$0")")/../../scripts/window_session.sh"

session_start_xvfb
xdotool getdisplaygeometry >/dev/null 2>&1 || session_fail "no X server on $DISPLAY"
cd "$(dirname "$(realpath "$0")")/../.."
export SDL_AUDIODRIVER=dummy
session_launch_game "$bin/glitchfield" --puzzle=assets/data/puzzles/level_01_sunset.json
session_wait_for_window
sleep 1.5

# The bar over the board, where only the clock changes in an untouched play.
bar() { import -window root -crop 1280x56+0+0 +repage "$SESSION_SCRATCH/$1.png"; }
differing() { compare -metric AE "$SESSION_SCRATCH/$1.png" "$SESSION_SCRATCH/$2.png" null: 2>&1 || true; }

# Returns once the clock has just turned a second, its bar in tick.png.
wait_for_tick() {
  bar before
  for _ in $(seq 40); do
    bar tick
    [ "$(differing before tick)" != 0 ] && return 0
    sleep 0.05
  done
  session_fail "the clock never ticked"
}

for try in 1 2 3; do
  wait_for_tick
  xdotool windowunmap "$SESSION_WINDOW"
  sleep 3
  xdotool windowmap "$SESSION_WINDOW"
  sleep 0.2
  bar after
  kill -0 "$SESSION_GAME_PID" 2>/dev/null || session_fail "the game ended early: $(cat "$SESSION_SCRATCH/game.log")"
  if [ "$(differing tick after)" = 0 ]; then
    echo "xvfb_hidden_clock_test: the clock stood still while the window was hidden (try $try)"
    exit 0
  fi
done
session_fail "the clock ran on while the window was hidden"
