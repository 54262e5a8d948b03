#!/usr/bin/env bash
# Plays level 1 of the installed game in a window on a private X server,
# kills the process with SIGKILL mid-play, starts it again and checks that
# the play was taken up where it stood: after a second kill the saved play
# holds the moves of both runs. Screenshots of the restored play are saved.
# Usage: kill_resume_test.sh <build folder> <folder for screenshots>
set -euo pipefail
build=$(realpath "$1")
shots=$(realpath -m "$2")
mkdir -p "$shots"
source "$(dirname "$(realpath "$0")")/../../scripts/window_session.sh"
SESSION_CLICK_SETTLE=0.7

session_start_xvfb
prefix=$SESSION_SCRATCH/prefix
cmake --install "$build" --prefix "$prefix" >"$SESSION_SCRATCH/install.log" || session_fail "install failed"
cd /
export SDL_AUDIODRIVER=dummy
slot=$SESSION_DATA/plays/level-level_01_sunset.json

kill_game() {
  kill -9 "$SESSION_GAME_PID"
  wait "$SESSION_GAME_PID" 2>/dev/null || true
  SESSION_GAME_PID=""
}

# The saved rows of cells, one a line.
saved_rows() { grep -o '"[.oFX]\{5\}"' "$slot" | tr -d '"'; }

play_level_1() {
  session_launch_game "$prefix/bin/glitchfield" --puzzle=assets/data/puzzles/level_01_sunset.json
  session_wait_for_window
  sleep 1.5
}

# Sunset: row 1 is safe. Two clears, then a flag on row 4 in the Flag mode.
play_level_1
session_click 542 339
session_click 612 339
session_click 677 107  # Flag
session_click 542 549
kill_game
[ -f "$slot" ] || session_fail "no saved play after SIGKILL; folder: $(ls -R "$SESSION_DATA")"
[ "$(saved_rows | sed -n 2p)" = "oo..." ] || session_fail "the clears were not saved: $(cat "$slot")"
[ "$(saved_rows | sed -n 5p)" = "F...." ] || session_fail "the flag was not saved: $(cat "$slot")"

# Taken up again: one more clear in the Clear mode, then another kill.
play_level_1
import -window root "$shots/kill_resume_restored.png"
session_click 519 107  # Clear
session_click 682 339
kill_game
[ "$(saved_rows | sed -n 2p)" = "ooo.." ] || session_fail "the play was not restored: $(cat "$slot")"
[ "$(saved_rows | sed -n 5p)" = "F...." ] || session_fail "the restored flag was lost: $(cat "$slot")"
echo "kill_resume_test: the play survived two SIGKILLs; screenshot in $shots"
