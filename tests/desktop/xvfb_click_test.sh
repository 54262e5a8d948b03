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

session_start_installed "$build"
[ -f "$SESSION_PREFIX/share/applications/glitchfield.desktop" ] || session_fail "no desktop entry installed"
[ -f "$SESSION_PREFIX/share/icons/hicolor/512x512/apps/glitchfield.png" ] || session_fail "no icon installed"
stats=$SESSION_DATA/stats.json

# Whether the file has a line of text matching the pattern given.
file_has() { grep -q "$2" "$1" 2>/dev/null; }

# Whether the saved play of level 1 holds as many cleared cells as given.
slot_clears_are() { [ "$(session_level_1_rows | grep -o o | wc -l)" -eq "$1" ]; }

# The statistics' lifetime count of cleared cells.
lifetime_cleared() { sed -n 's/.*"lifetime_cleared": *\([0-9]*\).*/\1/p' "$stats"; }

session_launch_game "$SESSION_PREFIX/bin/glitchfield"
session_wait_for_window
session_shot how_to
xdotool key Escape
session_wait_until "menu after Escape on the how-to" session_changed_from how_to
session_wait_until "how_to.json after skipping the how-to (did a new player meet it?)" \
  file_has "$SESSION_DATA/how_to.json" '"seen": *true'
session_click_to 640 346 "level groups"  # Play
session_click_to 640 287 "first group"   # Levels 1-10
session_click_to 640 170 "level 1"       # Sunset
# Row 1 of Sunset is safe; row 0 is safe from column 1 to 3.
session_click 391 419
session_click 474 419
session_click 557 419
session_click 557 336
session_wait_until "saved play with 4 clears" slot_clears_are 4
import -window root "$shots/xvfb_play.png"

session_shot play
xdotool key Escape
session_wait_until "menu after Escape on the play" session_changed_from play
import -window root "$shots/xvfb_menu.png"
session_wait_until "statistics saved on leaving the play" file_has "$stats" '"lifetime_cleared": *[1-9]'
cleared=$(lifetime_cleared)
[ "$cleared" -eq 4 ] || session_fail "expected 4 cleared cells, stats: $(cat "$stats")"

# A termination signal mid-play saves that play's cells as leaving does. The
# play left by Escape is taken up again, so two cells of the safe row 2 are new.
session_stop_game
session_launch_game "$SESSION_PREFIX/bin/glitchfield" --puzzle=assets/data/puzzles/level_01_sunset.json
session_wait_for_window
session_click 391 502
session_click 474 502
session_wait_until "saved play with 2 more clears" slot_clears_are 6
session_stop_game
after_term=$(lifetime_cleared)
[ "${after_term:-0}" -eq $((cleared + 2)) ] \
  || session_fail "SIGTERM mid-play: expected $((cleared + 2)) cleared cells, stats: $(cat "$stats")"
echo "xvfb_click_test: $cleared cells cleared, $after_term after a SIGTERM mid-play; screenshots in $shots"
