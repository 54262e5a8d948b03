#!/usr/bin/env bash
# Builds the game for web browsers into build-web/ and, with --serve, serves
# it on http://127.0.0.1:8080/ (a free port can be given: --serve=8123).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/setup_web.sh
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel -DGF_BUILD_TESTS=OFF \
  -DGF_BUILD_BENCH=OFF >/dev/null
cmake --build build-web -j "$(nproc)" --target glitchfield
for arg in "$@"; do
  case "$arg" in
    --serve) port=8080 ;;
    --serve=*) port=${arg#--serve=} ;;
    *) echo "usage: build_web.sh [--serve[=PORT]]" >&2; exit 2 ;;
  esac
done
if [ -n "${port:-}" ]; then
  echo "serving build-web/ on http://127.0.0.1:$port/"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
fi
