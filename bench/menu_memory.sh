#!/usr/bin/env bash
# The game's peak resident memory in a real window under Xvfb (target under
# 100 MB), and what it holds at the end (target under 20 MiB): after playing a level (the menu, level 1 won by clicking every
# safe cell, the result panel, and back to the menu), and after a win on the
# largest board (a 12 x 12 level won by its demo run, through the reveal to
# the result panel).
# Usage: bench/menu_memory.sh [bin folder]
set -euo pipefail
cd "$(dirname "$0")/.."
bin_dir=$(realpath "${1:-build/bin}")
source scripts/window_session.sh
session_past_how_to

peak_kb() { sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$SESSION_GAME_PID/status"; }
resident_kb() { sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$SESSION_GAME_PID/status"; }

session_start_xvfb
session_launch_game "$bin_dir/glitchfield"
session_wait_for_window
session_click_to 640 358 "level groups"  # Play
session_click_to 640 287 "first group"   # Levels 1-10
session_click_to 640 170 "level 1"       # Sunset
menu_peak_in_play=$(peak_kb)
# Sunset's safe cells: row 0 from column 1 to 3, rows 1, 2 and 4 whole.
for x in 612 682 752; do session_click "$x" 269; done
for y in 339 409 549; do
  for x in 542 612 682 752 822; do session_click "$x" "$y"; done
done
sleep 2.5
xdotool key Escape
sleep 1
kill -0 "$SESSION_GAME_PID" 2>/dev/null || session_fail "the game ended early: $(cat "$SESSION_SCRATCH/game.log")"
# The lives lost in level 1's best result, in the "levels" object (its best time is in another).
won=$(sed -n '/"levels"/,/}/s/.*"level_01_sunset.json": *\([0-9]\).*/\1/p' "$SESSION_DATA/stats.json" 2>/dev/null || true)
[ "$won" = "0" ] || session_fail "level 1 was not won: $(cat "$SESSION_DATA/stats.json" 2>/dev/null)"
peak=$(peak_kb)
# What the system's GL driver holds resident (Mesa's llvmpipe under Xvfb maps LLVM).
driver_kb=$(awk '/^[0-9a-f]+-/ { name = $6 } /^Rss:/ && name ~ /libLLVM|_dri\.so|libgallium/ { kb += $2 } END { print kb + 0 }' \
  "/proc/$SESSION_GAME_PID/smaps")
printf 'peak resident memory: %d MB after a won level and the return to the menu (at the level start: %d MB; target < 100 MB)\n' \
  "$((peak / 1024))" "$((menu_peak_in_play / 1024))"
printf 'of which the GL driver holds %d MB now\n' "$((driver_kb / 1024))"
printf 'resident memory now: %.1f MiB back at the menu\n' "$(awk -v k="$(resident_kb)" 'BEGIN { print k / 1024 }')"
session_stop_game

session_launch_game "$bin_dir/glitchfield" \
  --puzzle=assets/data/puzzles/level_30_horizon.json --demo-win
session_wait_for_window
sleep 6  # the demo's clears, the dissolve and the result panel
kill -0 "$SESSION_GAME_PID" 2>/dev/null || session_fail "the game ended early: $(cat "$SESSION_SCRATCH/game.log")"
grep -q '"level_30_horizon.json"' "$SESSION_DATA/stats.json" 2>/dev/null \
  || session_fail "the 12 x 12 level was not won: $(cat "$SESSION_DATA/stats.json" 2>/dev/null)"
printf 'peak resident memory: %d MB after a win on a 12 x 12 board, at its result panel\n' "$(($(peak_kb) / 1024))"
printf 'resident memory now: %.1f MiB at that result panel (target < 20 MiB)\n' "$(awk -v k="$(resident_kb)" 'BEGIN { print k / 1024 }')"
