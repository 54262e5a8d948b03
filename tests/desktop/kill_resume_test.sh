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

session_start_installed "$build"

kill_game() {
  kill -9 "$SESSION_GAME_PID"
  wait "$SESSION_GAME_PID" 2>/dev/null || true
  SESSION_GAME_PID=""
}

# Whether the saved play's rows 1 and 4 are those given: the game writes
# the slot after each move, off the frame.
slot_rows_are() {
  local rows
  rows=$(session_level_1_rows) || return 1
  [ "$(sed -n 2p <<<"$rows")" = "$1" ] && [ "$(sed -n 5p <<<"$rows")" = "$2" ]
}

play_level_1() {
  session_launch_game "$SESSION_PREFIX/bin/glitchfield" --puzzle=assets/data/puzzles/level_01_sunset.json
  session_wait_for_window
}

# Sunset: row 1 is safe. Two clears, then a flag on row 4 in the Flag mode.
play_level_1
session_click 391 419
session_click 474 419
session_click 557 107  # Flag
session_click 391 668
session_wait_until "saved play with the clears and the flag" slot_rows_are "oo..." "F...."
kill_game

# Taken up again: one more clear in the Clear mode, then another kill.
play_level_1
import -window root "$shots/kill_resume_restored.png"
session_click 399 107  # Clear
session_click 557 419
session_wait_until "saved play taken up with one more clear" slot_rows_are "ooo.." "F...."
kill_game
slot_rows_are "ooo.." "F...." || session_fail "the play did not outlive the second kill: $(cat "$SESSION_LEVEL_1_SLOT")"
echo "kill_resume_test: the play survived two SIGKILLs; screenshot in $shots"
