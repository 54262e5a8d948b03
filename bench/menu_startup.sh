#!/usr/bin/env bash
# Time from starting the game to its first drawn frame of the menu, in a
# real window under Xvfb; the median of five runs (target under 250 ms).
# A small Xlib probe, started with the game, watches a pixel of the sky,
# which stays black until the first frame is presented.
# Usage: bench/menu_startup.sh [bin folder] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
bin_dir=$(realpath "${1:-build/bin}")
runs=${2:-5}
source scripts/window_session.sh

cat >"$SESSION_SCRATCH/first_frame.c" <<'C'
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static long long now_ns(void) {
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

/* first_frame X Y: waits until pixel (X, Y) of the screen is no longer
   black and prints the wall clock then, in nanoseconds. */
int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const int x = atoi(argv[1]), y = atoi(argv[2]);
  const long long give_up = now_ns() + 10000000000LL;
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) return 2;
  while (now_ns() < give_up) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    unsigned long pixel = 0;
    if (image != NULL) {
      pixel = XGetPixel(image, 0, 0) & 0xffffff;
      XDestroyImage(image);
    }
    if (pixel != 0) {
      printf("%lld\n", now_ns());
      return 0;
    }
    usleep(500);
  }
  return 1;
}
C
cc -O2 -o "$SESSION_SCRATCH/first_frame" "$SESSION_SCRATCH/first_frame.c" -lX11 || session_fail "cannot build the probe"

session_start_xvfb
times=()
for run in $(seq "$runs"); do
  started=$(date +%s%N)
  session_launch_game "$bin_dir/glitchfield" "--stats-file=$SESSION_SCRATCH/stats$run.json"
  drawn=$("$SESSION_SCRATCH/first_frame" 640 20) || session_fail "no frame within 10 s"
  times+=($(((drawn - started) / 1000000)))
  session_stop_game
  sleep 0.3
done
printf 'menu first frame: median %d ms  (target < 250 ms; runs: %s)\n' "$(session_median "${times[@]}")" \
  "$(printf '%s ' "${times[@]}" | sed 's/ $//')"
