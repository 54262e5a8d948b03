#!/usr/bin/env bash
# Prints the figures of the web build: the size of each file of build-web/,
# raw and gzipped (target: .wasm and .js together under 1.5 MB raw), and the
# time from navigation to the first drawn frame in headless Chromium (the
# median of several fresh page loads, each in its own browser context).
# Usage: bench/web_size.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
./scripts/build_web.sh >/dev/null
(cd tests/web && npm ci --prefer-offline --no-audit --no-fund --loglevel=error >/dev/null)

size_line() {
  local file=build-web/$1
  printf '%-12s %9d bytes raw  %9d bytes gzipped\n' "$1" "$(stat -c %s "$file")" "$(gzip -9 -c "$file" | wc -c)"
}
for name in index.wasm index.js index.data index.html; do size_line "$name"; done
code_bytes=$(($(stat -c %s build-web/index.wasm) + $(stat -c %s build-web/index.js)))
printf '.wasm + .js  %9d bytes raw  (target < 1500000)\n' "$code_bytes"

source scripts/web_server.sh
start_web_server
cd tests/web
GLITCHFIELD_URL="$web_url" RUNS="$runs" node --input-type=module -e '
import { timeFirstDraw } from "./first_load.mjs";
import { launchBrowser } from "./game_page.mjs";

const browser = await launchBrowser();
const times = [];
for (let run = 0; run < Number(process.env.RUNS); ++run) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  await page.addInitScript(timeFirstDraw);
  await page.goto(process.env.GLITCHFIELD_URL);
  await page.waitForFunction(() => window.firstDrawMs !== null, null, { timeout: 30000 });
  times.push(await page.evaluate(() => window.firstDrawMs));
  await context.close();
}
await browser.close();
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`first frame  median ${median.toFixed(0)} ms after navigation (runs: ${times.map((t) => t.toFixed(0)).join(" ")})`);
'
