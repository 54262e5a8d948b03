#!/usr/bin/env bash
# Full screen switched on and off with F11 on an X server with no window
# manager, over a won play's result panel: switched on, the window covers the
# screen and shows the same frame at the screen's scale, the panel inside it;
# switched off, the window is back at its size and place and shows the frame
# it showed before.
# Usage: xvfb_fullscreen_test.sh <build folder> <folder for screenshots>
set -euo pipefail
bin=$(realpath "$1")/bin
shots=$(realpath -m "$2")
mkdir -p "$shots"
# A screen larger than the window, so that full screen has room to grow into.
SESSION_SCREEN=1920x1080x24
source "$(dirname "$(realpath "$0")")/../../scripts/window_session.sh"

session_start_xvfb
session_past_how_to
cd "$(dirname "$(realpath "$0")")/../.."
export SDL_AUDIODRIVER=dummy
session_launch_game "$bin/glitchfield" --puzzle=assets/data/puzzles/level_01_sunset.json --demo-win
session_wait_for_window

geometry() { xdotool getwindowgeometry "$SESSION_WINDOW" | awk '/Position|Geometry/ {print $2}' | tr '\n' ' '; }
# The window's part of the screen as NAME.png.
window_shot() { session_shot "$1" -crop "$2" +repage; }
# Whether the screen has stopped changing: the reveal is over, the panel open.
settled() {
  session_shot first
  sleep 0.5
  session_shot second
  session_same first second
}
# How far apart two shots of the same size are, root mean square, 0 to 1.
distance() {
  { compare -metric RMSE "$SESSION_SCRATCH/$1.png" "$SESSION_SCRATCH/$2.png" null: 2>&1 || true; } | sed 's/.*(\(.*\))/\1/'
}
# The scaled full screen is some 0.03 off the window's frame (its lines drawn
# at another scale); the frame cut to the window's corner is 0.37 off.
far() { awk -v d="$1" 'BEGIN { exit !(d > 0.1) }'; }

sleep 2.5  # the reveal's dissolve and fade
session_wait_until "the result panel" settled
windowed=$(geometry)
read -r place size <<<"$windowed"
crop="${size}+${place%,*}+${place#*,}"
window_shot before "$crop"

xdotool key F11
covers_screen() { [ "$(geometry)" = "0,0 1920x1080 " ] && settled; }
session_wait_until "a window over the whole screen (it is $(geometry))" covers_screen
session_shot full
cp "$SESSION_SCRATCH/full.png" "$shots/xvfb_fullscreen_on.png"
convert "$SESSION_SCRATCH/full.png" -resize "${size}!" "$SESSION_SCRATCH/full_scaled.png"
on=$(distance before full_scaled)
far "$on" && session_fail "full screen does not show the window's frame at its scale (distance $on): see $shots"

xdotool key F11
back_in_place() { [ "$(geometry)" = "$windowed" ] && settled; }
session_wait_until "the window back at $windowed (it is $(geometry))" back_in_place
window_shot after "$crop"
cp "$SESSION_SCRATCH/after.png" "$shots/xvfb_fullscreen_off.png"
off=$(distance before after)
far "$off" && session_fail "after full screen the window shows another frame (distance $off): see $shots"
echo "xvfb_fullscreen_test: full screen on and off kept the frame (distances $on and $off); screenshots in $shots"
