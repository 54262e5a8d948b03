#!/usr/bin/env bash
# Installs the game into a scratch prefix and plays the installed copy, from
# the root folder, in a window on a private X server: the menu, the first
# group, level 1 and a few safe cells, clicked with xdotool; leaves with
# Escape and checks that the statistics counted the clears. Screenshots of
# the play and of the menu it returned to are saved for a look.
# Usage: xvfb_click_test.sh <build folder> <folder for screenshots>
set -euo pipefail
build=$1
shots=$2
mkdir -p "$shots"
scratch=$(mktemp -d)
xvfb_pid=""
game_pid=""
# The game must be gone before its X server: a game whose display vanishes
# may never end.
stop_game() {
  [ -n "$game_pid" ] || return 0
  kill "$game_pid" 2>/dev/null || true
  for _ in $(seq 20); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
}
cleanup() {
  stop_game
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "xvfb_click_test: $*" >&2
  exit 1
}

# Xvfb takes the first free display number itself and says which.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
[ -s "$scratch/display" ] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
export DISPLAY=":$(head -n 1 "$scratch/display")"
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "no X server on $DISPLAY"

cmake --install "$build" --prefix "$scratch/prefix" >"$scratch/install.log" || fail "install failed"
game="$scratch/prefix/bin/glitchfield"
[ -f "$scratch/prefix/share/applications/glitchfield.desktop" ] || fail "no desktop entry installed"
[ -f "$scratch/prefix/share/icons/hicolor/512x512/apps/glitchfield.png" ] || fail "no icon installed"
cd /
SDL_AUDIODRIVER=dummy "$game" -- "--stats-file=$scratch/stats.json" "--settings-file=$scratch/settings.json" \
  >"$scratch/game.log" 2>&1 &
game_pid=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name '^Glitchfield$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no game window appeared"
# Room for the first frames on a loaded machine, where ctest runs many tests at once.
sleep 1.5

# Clicks at a point of the 1280 x 720 window (its content is at scale 1).
click() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.15
  xdotool click 1
  sleep 0.7
}

click 640 358  # Play
click 640 287  # Levels 1-10
click 640 170  # level 1, Sunset
# Row 1 of Sunset is safe; row 0 is safe from column 1 to 3.
click 542 339
click 612 339
click 682 339
click 682 269
import -window root "$shots/xvfb_play.png"

xdotool key Escape
sleep 1
import -window root "$shots/xvfb_menu.png"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended early: $(cat "$scratch/game.log")"

[ -f "$scratch/stats.json" ] || fail "leaving the play saved no statistics"
cleared=$(sed -n 's/.*"lifetime_cleared": *\([0-9]*\).*/\1/p' "$scratch/stats.json")
[ "${cleared:-0}" -ge 4 ] || fail "expected at least 4 cleared cells, stats: $(cat "$scratch/stats.json")"
echo "xvfb_click_test: $cleared cells cleared; screenshots in $shots"
