# Sourced, not run, by the scripts that use the game in a real window (the
# window test and the menu's measurements): a private Xvfb on a free
# display, the game's window and clicks into it. Everything started here is
# stopped by its process id when the script exits, the game before its X
# server: a game whose display vanishes may never end.
SESSION_XVFB_PID=""
SESSION_GAME_PID=""
SESSION_SCRATCH=$(mktemp -d)
# The game's saved files, apart from the session's own, so a game started
# here meets a new player's empty folder.
SESSION_DATA=$SESSION_SCRATCH/data
mkdir -p "$SESSION_DATA"

session_cleanup() {
  session_stop_game
  [ -n "$SESSION_XVFB_PID" ] && kill "$SESSION_XVFB_PID" 2>/dev/null || true
  rm -rf "$SESSION_SCRATCH"
}
trap session_cleanup EXIT

session_fail() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

# Starts Xvfb with a black root on a display it finds free and exports DISPLAY.
session_start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x720x24 -br -nolisten tcp 3>"$SESSION_SCRATCH/display" >"$SESSION_SCRATCH/xvfb.log" 2>&1 &
  SESSION_XVFB_PID=$!
  for _ in $(seq 50); do
    [ -s "$SESSION_SCRATCH/display" ] && break
    sleep 0.1
  done
  [ -s "$SESSION_SCRATCH/display" ] || session_fail "Xvfb did not start: $(cat "$SESSION_SCRATCH/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$SESSION_SCRATCH/display")"
}

# A player past the how-to: the game then opens on its menu.
session_past_how_to() {
  printf '{"seen": true}\n' >"$SESSION_DATA/how_to.json"
}

# Starts the game with its saved files in SESSION_DATA; extra game
# arguments follow (a later "--stats-file=" wins).
session_launch_game() {
  local game=$1
  shift
  "$game" -- "--stats-file=$SESSION_DATA/stats.json" "--settings-file=$SESSION_DATA/settings.json" "$@" \
    >"$SESSION_SCRATCH/game.log" 2>&1 &
  SESSION_GAME_PID=$!
}

session_wait_for_window() {
  SESSION_WINDOW=""
  for _ in $(seq 100); do
    SESSION_WINDOW=$(xdotool search --name '^Glitchfield$' 2>/dev/null | head -n 1 || true)
    [ -n "$SESSION_WINDOW" ] && return 0
    sleep 0.1
  done
  session_fail "no game window appeared"
}

# Asks the game to end, and makes sure it has before the X server goes.
session_stop_game() {
  [ -n "$SESSION_GAME_PID" ] || return 0
  kill "$SESSION_GAME_PID" 2>/dev/null || true
  for _ in $(seq 20); do
    kill -0 "$SESSION_GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$SESSION_GAME_PID" 2>/dev/null || true
  wait "$SESSION_GAME_PID" 2>/dev/null || true
  SESSION_GAME_PID=""
}

# Clicks at a point of the 1280 x 720 window, whose content is at scale 1,
# and gives the game SESSION_CLICK_SETTLE seconds to take it.
SESSION_CLICK_SETTLE=${SESSION_CLICK_SETTLE:-0.25}
session_click() {
  xdotool mousemove --window "$SESSION_WINDOW" "$1" "$2"
  sleep 0.1
  xdotool click 1
  sleep "$SESSION_CLICK_SETTLE"
}

# The median of the numbers given, one per argument.
session_median() {
  printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"
}
