#!/usr/bin/env bash
# Start-up of the game's menu in a real window under Xvfb, side by side with
# a peer, sgt-pattern (Debian's sgt-puzzles): the two are started in turn,
# round after round, and each round's figures come from bench/window_probe.c:
# spawn to the window mapped, spawn to its first drawn frame, and resident
# memory 3 s after that frame. Prints the medians and the game's share of the
# peer's figures (targets: first frame under 60 ms and under half the peer's,
# memory under 20 MiB and under a quarter of the peer's). Without the peer
# installed the game's figures are printed alone.
# Usage: bench/menu_startup.sh [bin folder] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
bin_dir=$(realpath "${1:-build/bin}")
rounds=${2:-9}
peer=${GF_PEER:-/usr/games/sgt-pattern}
source scripts/window_session.sh
session_past_how_to

cc -O2 -o "$SESSION_SCRATCH/window_probe" bench/window_probe.c -lX11 || session_fail "cannot build the probe"
[ -x "$peer" ] || { echo "no $peer: the peer's figures are left out (apt-get install sgt-puzzles)"; peer=""; }

session_start_xvfb
# figures_of NAME PROGRAM ARGS...: one probe run, its figures kept as NAME_map, NAME_frame, NAME_rss.
figures_of() {
  local name=$1 line pid
  shift
  line=$("$SESSION_SCRATCH/window_probe" -- "$@") || session_fail "$name: $line"
  pid=$(sed 's/^pid=\([0-9]*\).*/\1/' <<<"$line")
  kill "$pid" 2>/dev/null || true
  wait_gone "$pid"
  eval "${name}_map+=($(sed 's/.*map_ms=\([0-9.]*\).*/\1/' <<<"$line"))"
  eval "${name}_frame+=($(sed 's/.*first_frame_ms=\([0-9.]*\).*/\1/' <<<"$line"))"
  eval "${name}_rss+=($(sed 's/.*rss_kib=\([0-9]*\).*/\1/' <<<"$line"))"
}
wait_gone() {
  for _ in $(seq 30); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -9 "$1" 2>/dev/null || true
}
median() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }

game_map=() game_frame=() game_rss=() peer_map=() peer_frame=() peer_rss=()
for round in $(seq "$rounds"); do
  figures_of game "$bin_dir/glitchfield" "--stats-file=$SESSION_DATA/stats$round.json" \
    "--settings-file=$SESSION_DATA/settings.json"
  sleep 0.3
  if [ -n "$peer" ]; then
    figures_of peer "$peer"
    sleep 0.3
  fi
done

report() {
  local who=$1 map frame rss
  map=$(eval median "\${${who}_map[@]}")
  frame=$(eval median "\${${who}_frame[@]}")
  rss=$(eval median "\${${who}_rss[@]}")
  printf '%-12s window mapped %6.1f ms   first frame %6.1f ms   resident %6.1f MiB   (first frames: %s)\n' \
    "$2" "$map" "$frame" "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')" "$(eval echo "\${${who}_frame[@]}")"
}
echo "medians of $rounds rounds, the game and the peer in turn:"
report game glitchfield
if [ -n "$peer" ]; then
  report peer "$(basename "$peer")"
  awk -v gf="$(median "${game_frame[@]}")" -v pf="$(median "${peer_frame[@]}")" \
    -v gm="$(median "${game_rss[@]}")" -v pm="$(median "${peer_rss[@]}")" 'BEGIN {
      printf "game / peer: first frame %.2f (target < 0.5), resident memory %.2f (target < 0.25)\n", gf / pf, gm / pm }'
fi
printf 'targets: first frame < 60 ms, resident memory 3 s after it < 20 MiB\n'
