#!/usr/bin/env bash
# CPU use of the frame loop at rest in a real window under Xvfb, with no game
# controller and with one plugged in: pad_bench's CPU column is the CPU time
# of each idle second.
# Usage: bench/pad_idle_cpu.sh [bin folder]
set -euo pipefail
cd "$(dirname "$0")/.."
bin_dir=$(realpath "${1:-build/bin}")
source scripts/window_session.sh

session_start_xvfb
"$bin_dir/pad_bench"
