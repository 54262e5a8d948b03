#!/usr/bin/env bash
# Prints what a player's first visit to the web build costs: each file the
# page fetches, raw and gzipped (level 6, as a plain static server with gzip
# sends it; budgets: under 1 MB gzipped and 1.6 MB raw in all), the time to
# the first drawn frame on a slow 3G network (Chromium's preset: 2 s latency,
# 50 kB/s each way; target under 15 s), and the median time to the first
# frame on localhost on the iPhone profile, each run in a fresh browser
# context with an empty cache (target under 300 ms). The files are served
# gzipped by a small static server of the bench's own.
# Usage: bench/web_download.sh [--folder=DIR] [localhost runs] [slow 3G runs]
# (--folder measures a build made elsewhere, e.g. of an older commit).
set -euo pipefail
cd "$(dirname "$0")/.."
folder=""
if [[ "${1:-}" == --folder=* ]]; then
  folder=$(realpath "${1#--folder=}")
  shift
fi
runs=${1:-9}
slow_runs=${2:-1}
if [ -z "$folder" ]; then
  ./scripts/build_web.sh >/dev/null
  folder=$PWD/build-web
fi
(cd tests/web && npm ci --prefer-offline --no-audit --no-fund --loglevel=error >/dev/null)
cd tests/web
FOLDER="$folder" RUNS="$runs" SLOW_RUNS="$slow_runs" node --input-type=module -e '
import { launchBrowser, PHONE } from "./game_page.mjs";
import { GZIPPED_BUDGET, GZIP_LEVEL, RAW_BUDGET, firstLoad, startGzipServer, totals } from "./first_load.mjs";

const SLOW_3G = { latency: 2000, downloadThroughput: 50000, uploadThroughput: 50000 };
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (values) => values.map((t) => t.toFixed(0)).join(" ");

const server = await startGzipServer(process.env.FOLDER);
const page = server.url + "index.html";
const browser = await launchBrowser();
const { files } = await firstLoad(browser, page, { device: PHONE });
for (const f of files) console.log(`${f.name.padEnd(38)} ${String(f.raw).padStart(9)} bytes raw ${String(f.gzipped).padStart(9)} gzipped`);
const sum = totals(files);
console.log(`${"first visit".padEnd(38)} ${String(sum.raw).padStart(9)} bytes raw ${String(sum.gzipped).padStart(9)} gzipped ` +
  `(gzip level ${GZIP_LEVEL}; budgets ${RAW_BUDGET} raw, ${GZIPPED_BUDGET} gzipped)`);
const code = files.filter((f) => /(^|\/)index\.(wasm|js)$/.test(f.name)).reduce((bytes, f) => bytes + f.raw, 0);
console.log(`${".wasm + .js".padEnd(38)} ${String(code).padStart(9)} bytes raw (target < 1500000)`);

const slow = [];
for (let run = 0; run < Number(process.env.SLOW_RUNS); ++run) {
  slow.push((await firstLoad(browser, page, { device: PHONE, network: SLOW_3G, timeout: 300000 })).firstDrawMs);
}
if (slow.length) console.log(`slow 3G first frame   median ${(median(slow) / 1000).toFixed(1)} s (runs: ${ms(slow)} ms; target < 15 s)`);

const local = [];
for (let run = 0; run < Number(process.env.RUNS); ++run) {
  local.push((await firstLoad(browser, page, { device: PHONE })).firstDrawMs);
}
console.log(`localhost first frame median ${median(local).toFixed(0)} ms, iPhone profile, cold (runs: ${ms(local)}; target < 300 ms)`);
await browser.close();
await server.close();
'
