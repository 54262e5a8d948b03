#!/usr/bin/env bash
# Installs the game into a scratch prefix and plays the installed copy, from
# the root folder, in a window on a private X server: the how-to a new
# player meets first, skipped with Escape, which records it; the menu, the first
# group, level 1 and a few safe cells, clicked with xdotool; leaves with
# Escape and checks that the statistics counted the clears; then plays
# level 1 again and ends the game with SIGTERM, which must save as well. Screenshots of
# the play and of the menu it returned to are saved for a look.
# Usage: xvfb_click_test.sh <build folder> <folder for screenshots>
set -euo pipefail
build=$(realpath "$1")
shots=$(realpath -m "$2")
mkdir -p "$shots"
source "$(dirname "$(realpath "$0")")/../../scripts/window_session.sh"
# Room for each click on a loaded machine, where ctest runs many tests at once.
SESSION_CLICK_SETTLE=0.7

session_start_xvfb
xdotool getdisplaygeometry >/dev/null 2>&1 || session_fail "no X server on $DISPLAY"

prefix=$SESSION_SCRATCH/prefix
cmake --install "$build" --prefix "$prefix" >"$SESSION_SCRATCH/install.log" || session_fail "install failed"
[ -f "$prefix/share/applications/glitchfield.desktop" ] || session_fail "no desktop entry installed"
[ -f "$prefix/share/icons/hicolor/512x512/apps/glitchfield.png" ] || session_fail "no icon installed"
cd /
export SDL_AUDIODRIVER=dummy
session_launch_game "$prefix/bin/glitchfield"
session_wait_for_window
sleep 1.5

xdotool key Escape
sleep 1
[ -f "$SESSION_DATA/how_to.json" ] || session_fail "a new player met no how-to, or skipping it recorded nothing"
session_click 640 346  # Play
session_click 640 287  # Levels 1-10
session_click 640 170  # level 1, Sunset
# Row 1 of Sunset is safe; row 0 is safe from column 1 to 3.
session_click 542 339
session_click 612 339
session_click 682 339
session_click 682 269
import -window root "$shots/xvfb_play.png"

xdotool key Escape
sleep 1
import -window root "$shots/xvfb_menu.png"
kill -0 "$SESSION_GAME_PID" 2>/dev/null || session_fail "the game ended early: $(cat "$SESSION_SCRATCH/game.log")"

stats=$SESSION_DATA/stats.json
[ -f "$stats" ] || session_fail "leaving the play saved no statistics"
cleared=$(sed -n 's/.*"lifetime_cleared": *\([0-9]*\).*/\1/p' "$stats")
[ "${cleared:-0}" -ge 4 ] || session_fail "expected at least 4 cleared cells, stats: $(cat "$stats")"

# A termination signal mid-play saves that play's cells as leaving does. The
# play left by Escape is taken up again, so two cells of the safe row 2 are new.
session_stop_game
session_launch_game "$prefix/bin/glitchfield" --puzzle=assets/data/puzzles/level_01_sunset.json
session_wait_for_window
sleep 1.5
session_click 542 409
session_click 612 409
session_stop_game
after_term=$(sed -n 's/.*"lifetime_cleared": *\([0-9]*\).*/\1/p' "$stats")
[ "${after_term:-0}" -eq $((cleared + 2)) ] \
  || session_fail "SIGTERM mid-play: expected $((cleared + 2)) cleared cells, stats: $(cat "$stats")"
echo "xvfb_click_test: $cleared cells cleared, $after_term after a SIGTERM mid-play; screenshots in $shots"
