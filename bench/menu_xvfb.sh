# Shared by the menu's measuring scripts (sourced, not run): a private Xvfb
# on a free display, the game's window and clicks into it. Everything
# started here is stopped by its process id when the script exits.
MENU_XVFB_PID=""
MENU_GAME_PID=""
MENU_SCRATCH=$(mktemp -d)

menu_cleanup() {
  menu_stop_game
  [ -n "$MENU_XVFB_PID" ] && kill "$MENU_XVFB_PID" 2>/dev/null || true
  rm -rf "$MENU_SCRATCH"
}
trap menu_cleanup EXIT

menu_fail() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

# Starts Xvfb with a black root on a display it finds free and exports DISPLAY.
menu_start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x720x24 -br -nolisten tcp 3>"$MENU_SCRATCH/display" >"$MENU_SCRATCH/xvfb.log" 2>&1 &
  MENU_XVFB_PID=$!
  for _ in $(seq 50); do
    [ -s "$MENU_SCRATCH/display" ] && break
    sleep 0.1
  done
  [ -s "$MENU_SCRATCH/display" ] || menu_fail "Xvfb did not start: $(cat "$MENU_SCRATCH/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$MENU_SCRATCH/display")"
}

# Starts the game with scratch statistics and settings; extra game
# arguments follow (a later "--stats-file=" wins).
menu_launch_game() {
  local game=$1
  shift
  "$game" -- "--stats-file=$MENU_SCRATCH/stats.json" "--settings-file=$MENU_SCRATCH/settings.json" "$@" \
    >"$MENU_SCRATCH/game.log" 2>&1 &
  MENU_GAME_PID=$!
}

menu_wait_for_window() {
  MENU_WINDOW=""
  for _ in $(seq 100); do
    MENU_WINDOW=$(xdotool search --name '^Glitchfield$' 2>/dev/null | head -n 1 || true)
    [ -n "$MENU_WINDOW" ] && return 0
    sleep 0.1
  done
  menu_fail "no game window appeared"
}

# Asks the game to end, and makes sure it has before the X server goes.
menu_stop_game() {
  [ -n "$MENU_GAME_PID" ] || return 0
  kill "$MENU_GAME_PID" 2>/dev/null || true
  for _ in $(seq 20); do
    kill -0 "$MENU_GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$MENU_GAME_PID" 2>/dev/null || true
  wait "$MENU_GAME_PID" 2>/dev/null || true
  MENU_GAME_PID=""
}

# Clicks at a point of the 1280 x 720 window, whose content is at scale 1.
menu_click() {
  xdotool mousemove --window "$MENU_WINDOW" "$1" "$2"
  sleep 0.1
  xdotool click 1
  sleep 0.25
}

# The median of the numbers given, one per argument.
menu_median() {
  printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"
}
