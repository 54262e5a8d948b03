#!/usr/bin/env bash
# Plays level 1 in a window on a private X server and hides the window
# (unmapped, as a minimised one is) for three seconds: once drawn again, the
# bar's clock must show the time it showed before. A stopped clock shows it
# until its next second, which an unmapped window under load can take, so up
# to three tries are made; a clock that ran on never shows it.
# Usage: xvfb_hidden_clock_test.sh <build folder>
set -euo pipefail
bin=$(realpath "$1")/bin
source "$(dirname "$(realpath "$0")")/../../scripts/window_session.sh"

session_start_xvfb
cd "$(dirname "$(realpath "$0")")/../.."
export SDL_AUDIODRIVER=dummy
session_launch_game "$bin/glitchfield" --puzzle=assets/data/puzzles/level_01_sunset.json
session_wait_for_window

# The bar over the board, where only the clock changes in an untouched play.
bar() { session_shot "$1" -crop 1280x56+0+0 +repage; }

# Whether the clock has turned a second since the bar in before.png; its
# bar is then in tick.png.
ticked() {
  bar tick
  ! session_same before tick
}

# Whether the bar, drawn again within a second and a half, shows tick.png.
shows_tick_again() {
  for _ in $(seq 15); do
    bar after
    session_same tick after && return 0
    sleep 0.1
  done
  return 1
}

for try in 1 2 3; do
  bar before
  session_wait_until "tick of the clock" ticked
  xdotool windowunmap "$SESSION_WINDOW"
  sleep 3
  xdotool windowmap "$SESSION_WINDOW"
  if shows_tick_again; then
    echo "xvfb_hidden_clock_test: the clock stood still while the window was hidden (try $try)"
    exit 0
  fi
  kill -0 "$SESSION_GAME_PID" 2>/dev/null || session_fail "the game ended early: $(cat "$SESSION_SCRATCH/game.log")"
done
session_fail "the clock ran on while the window was hidden"
