#!/usr/bin/env bash
# Builds the game for browsers and runs the browser tests (tests/web) in
# Debian's headless Chromium, driven by Playwright, against build-web/
# served on a free port of 127.0.0.1. The server stops with the script.
# The build has the developer page for the tests that use demo switches;
# the others open the shipped page beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build_web.sh --dev-switches
(cd tests/web && npm ci --prefer-offline --no-audit --no-fund --loglevel=error >/dev/null)
source scripts/web_server.sh
start_web_server
cd tests/web
GLITCHFIELD_URL="$web_url" node --test ./*.test.mjs
