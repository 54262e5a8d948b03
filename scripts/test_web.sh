#!/usr/bin/env bash
# Builds the game for browsers and runs the browser tests (tests/web) in
# Debian's headless Chromium, driven by Playwright, against build-web/
# served on a free port of 127.0.0.1. The server stops with the script.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build_web.sh
(cd tests/web && npm ci --prefer-offline --no-audit --no-fund --loglevel=error >/dev/null)

log=$(mktemp)
python3 -u -m http.server 0 --bind 127.0.0.1 --directory build-web >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$log"' EXIT
# Port 0 lets the system pick a free port; the server names it in its first line.
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/^Serving HTTP on [0-9.]* port \([0-9]*\).*/\1/p' "$log")
  [ -n "$port" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$log" >&2; exit 1; }
  sleep 0.1
done
[ -n "$port" ] || { echo "test_web.sh: the web server did not start" >&2; exit 1; }

cd tests/web
GLITCHFIELD_URL="http://127.0.0.1:$port/index.html" node --test --test-reporter=spec ./*.test.mjs
