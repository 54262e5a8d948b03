# Sourced, not run, by the scripts that use the game in a real window (the
# window tests and the measurements of bench/): a private Xvfb on a free
# display, the game's window, clicks into it and waits for what the game
# shows or saves. Everything started here is stopped by its process id when
# the script exits, the game before its X server: a game whose display
# vanishes may never end.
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

# Starts Xvfb with a black root on a display it finds free and exports
# DISPLAY; its screen is SESSION_SCREEN (width x height x depth) pixels.
SESSION_SCREEN=${SESSION_SCREEN:-1280x720x24}
session_start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$SESSION_SCREEN" -br -nolisten tcp 3>"$SESSION_SCRATCH/display" >"$SESSION_SCRATCH/xvfb.log" 2>&1 &
  SESSION_XVFB_PID=$!
  for _ in $(seq 50); do
    [ -s "$SESSION_SCRATCH/display" ] && break
    sleep 0.1
  done
  [ -s "$SESSION_SCRATCH/display" ] || session_fail "Xvfb did not start: $(cat "$SESSION_SCRATCH/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$SESSION_SCRATCH/display")"
  xdotool getdisplaygeometry >/dev/null 2>&1 || session_fail "no X server on $DISPLAY"
}

# Installs the game of the build folder given into a scratch prefix, whose
# programs are then in $SESSION_PREFIX/bin.
session_install_game() {
  SESSION_PREFIX=$SESSION_SCRATCH/prefix
  cmake --install "$1" --prefix "$SESSION_PREFIX" >"$SESSION_SCRATCH/install.log" \
    || session_fail "install failed: $(cat "$SESSION_SCRATCH/install.log")"
}

# Xvfb and the game of the build folder given installed, run from the root
# folder without sound as a player's installed copy is.
session_start_installed() {
  session_start_xvfb
  session_install_game "$1"
  cd /
  export SDL_AUDIODRIVER=dummy
}

# The saved play of level 1 (Sunset, 5 x 5 cells) and its rows from the top,
# one a line: nothing before the game has saved it.
SESSION_LEVEL_1_SLOT=$SESSION_DATA/plays/level-level_01_sunset.json
session_level_1_rows() { grep -o '"[.oFX]\{5\}"' "$SESSION_LEVEL_1_SLOT" 2>/dev/null | tr -d '"'; }

# A player past the how-to: the game then opens on its menu.
session_past_how_to() {
  printf '{"seen": true}\n' >"$SESSION_DATA/how_to.json"
}

# Starts the game with its saved files in SESSION_DATA, its sound into
# SDL's dummy driver (which still mixes) unless SDL_AUDIODRIVER names
# another; extra game arguments follow (a later "--stats-file=" wins).
session_launch_game() {
  local game=$1
  shift
  SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$game" -- \
    "--stats-file=$SESSION_DATA/stats.json" "--settings-file=$SESSION_DATA/settings.json" "$@" \
    >"$SESSION_SCRATCH/game.log" 2>&1 &
  SESSION_GAME_PID=$!
}

# How long one wait for the game may last: a loaded machine can take many
# seconds for what an idle one does at once.
SESSION_WAIT_SECONDS=${SESSION_WAIT_SECONDS:-20}

# Runs the command given every 0.1 s until it succeeds; fails, saying what
# was awaited, when the game ends first or SESSION_WAIT_SECONDS pass.
session_wait_until() {
  local what=$1 deadline=$((SECONDS + SESSION_WAIT_SECONDS))
  shift
  until "$@"; do
    kill -0 "$SESSION_GAME_PID" 2>/dev/null \
      || session_fail "the game ended before $what: $(cat "$SESSION_SCRATCH/game.log")"
    [ "$SECONDS" -lt "$deadline" ] || session_fail "no $what after $SESSION_WAIT_SECONDS s"
    sleep 0.1
  done
}

# The screen now, as $SESSION_SCRATCH/NAME.png; import's options (a crop)
# may follow the name.
session_shot() {
  local name=$1
  shift
  import -window root "$@" "$SESSION_SCRATCH/$name.png"
}

# Whether two shots are the same to the pixel.
session_same() { compare -metric AE "$SESSION_SCRATCH/$1.png" "$SESSION_SCRATCH/$2.png" null: >/dev/null 2>&1; }

# How many pixels differ between two shots.
session_differing() {
  compare -metric AE "$SESSION_SCRATCH/$1.png" "$SESSION_SCRATCH/$2.png" null: 2>&1 || true
}

# Whether the screen has changed from the shot NAME by more than a play's
# ticking clock changes it (a few hundred pixels), and has stopped changing.
session_changed_from() {
  session_shot changed
  awk -v n="$(session_differing "$1" changed)" 'BEGIN { exit !(n > 5000) }' || return 1
  session_shot settled
  session_same changed settled
}

# Whether the game has drawn into its window: the root is black before.
session_drawn() {
  session_shot drawn
  [ "$(convert "$SESSION_SCRATCH/drawn.png" -format '%[fx:mean]' info:)" != 0 ]
}

# Sets SESSION_WINDOW to the game's window once it is there and drawn.
session_window_found() {
  SESSION_WINDOW=$(xdotool search --name '^Glitchfield$' 2>/dev/null | head -n 1 || true)
  [ -n "$SESSION_WINDOW" ]
}
session_wait_for_window() {
  session_wait_until "game window" session_window_found
  session_wait_until "first frame in the window" session_drawn
}

# Asks the game to end, and makes sure it has before the X server goes; a
# game that saves as it ends is given the time a wait has.
session_stop_game() {
  [ -n "$SESSION_GAME_PID" ] || return 0
  kill "$SESSION_GAME_PID" 2>/dev/null || true
  for _ in $(seq $((SESSION_WAIT_SECONDS * 10))); do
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

# Clicks a control that changes the screen (another view, another screen)
# and waits until the change shows. The game switches screens once a
# frame's input is handled, so a click that came in the same frame would
# reach the screen being left.
session_click_to() {
  local x=$1 y=$2 what=$3
  session_shot before_click
  xdotool mousemove --window "$SESSION_WINDOW" "$x" "$y" click 1
  session_wait_until "$what after the click at $x,$y" session_changed_from before_click
}

# Prints the share of one core the game used over the next SECONDS, after
# LABEL (the idle measurements' target is under 3 %).
# Usage: session_cpu_use LABEL SECONDS
session_cpu_use() {
  local before after
  before=$(awk '{print $14 + $15}' "/proc/$SESSION_GAME_PID/stat")  # user and system time, in clock ticks
  sleep "$2"
  kill -0 "$SESSION_GAME_PID" 2>/dev/null || session_fail "the game ended early: $(cat "$SESSION_SCRATCH/game.log")"
  after=$(awk '{print $14 + $15}' "/proc/$SESSION_GAME_PID/stat")
  awk -v ticks="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$2" -v what="$1" \
    'BEGIN { printf "%s: %.2f %% of one core over %d s (target < 3 %%)\n", what, 100 * ticks / hz / s, s }'
}

# The median of the numbers given, one per argument.
session_median() {
  printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"
}
