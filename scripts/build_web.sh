#!/usr/bin/env bash
# Builds the game for web browsers into build-web/ and, with --serve, serves
# it on http://127.0.0.1:8080/ (a free port can be given: --serve=8123).
# --dev-switches also writes build-web/dev.html, a page that takes every
# switch from its query string (the demo switches too), for the browser
# tests; index.html takes only those a shared link may carry either way.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build_jobs.sh
dev_page=OFF
for arg in "$@"; do
  case "$arg" in
    --serve) port=8080 ;;
    --serve=*) port=${arg#--serve=} ;;
    --dev-switches) dev_page=ON ;;
    *) echo "usage: build_web.sh [--serve[=PORT]] [--dev-switches]" >&2; exit 2 ;;
  esac
done
./scripts/setup.sh
./scripts/setup_web.sh
emcmake cmake --preset web -DGF_WEB_DEV_PAGE="$dev_page" >/dev/null
targets=(glitchfield)
[ "$dev_page" = ON ] && targets+=(glitchfield_dev_page)
cmake --build build-web -j "$GF_JOBS" --target "${targets[@]}"
if [ -n "${port:-}" ]; then
  echo "serving build-web/ on http://127.0.0.1:$port/"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
fi
