#!/usr/bin/env bash
# Prints what an idle page costs in headless Chromium: the CPU of the page's
# renderer process over a quiet stretch (10 s unless given), read from /proc,
# for a blank page and the main menu with the sound muted and with the music
# playing (target: the menu without sound within 1 % of a core of the blank
# page). Each case runs in a browser of its own, so its renderer is the only
# page's; the renderer's main thread is shown apart from its other threads
# (the audio output's among them), and the GPU process beside it. The menu's
# file of settings also stands for the how-to already seen.
# Usage: bench/web_idle.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
./scripts/build_web.sh >/dev/null
(cd tests/web && npm ci --prefer-offline --no-audit --no-fund --loglevel=error >/dev/null)

source scripts/web_server.sh
start_web_server
cd tests/web
GLITCHFIELD_URL="$web_url" SECONDS_QUIET="$seconds" node --input-type=module -e '
import { readFileSync, readdirSync } from "node:fs";
import { DESKTOP, launchBrowser, openGame, saveFile, goTo } from "./game_page.mjs";

const TICKS_PER_S = 100;
const quietMs = Number(process.env.SECONDS_QUIET) * 1000;

// The fields of a stat file after the command name, which may hold spaces:
// the state first.
function statFields(statPath) {
  const stat = readFileSync(statPath, "utf8");
  return stat.slice(stat.lastIndexOf(")") + 2).split(" ");
}

// utime + stime of a process or thread, in clock ticks.
function ticks(statPath) {
  const fields = statFields(statPath);
  return Number(fields[11]) + Number(fields[12]);
}

function descendants(root) {
  const parents = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      parents.set(Number(name), Number(statFields(`/proc/${name}/stat`)[1]));
    } catch {
      // gone meanwhile
    }
  }
  const found = [];
  const walk = (pid) => {
    for (const [child, parent] of parents) if (parent === pid) { found.push(child); walk(child); }
  };
  walk(root);
  return found;
}

// Each case has the only browser this script runs, under it.
function processesOf(type) {
  return descendants(process.pid).filter((pid) => {
    try {
      return readFileSync(`/proc/${pid}/cmdline`, "utf8").includes(`--type=${type}`);
    } catch {
      return false;
    }
  });
}

// Per thread of the given processes: main thread (tid == pid) or the rest.
function sample(pids) {
  let main = 0, other = 0;
  for (const pid of pids) {
    for (const tid of readdirSync(`/proc/${pid}/task`)) {
      try {
        const t = ticks(`/proc/${pid}/task/${tid}/stat`);
        if (Number(tid) === pid) main += t; else other += t;
      } catch {
        // thread ended
      }
    }
  }
  return { main, other };
}

async function measure(what) {
  const renderers = processesOf("renderer");
  const gpu = processesOf("gpu-process");
  const before = { renderer: sample(renderers), gpu: sample(gpu) };
  await new Promise((done) => setTimeout(done, quietMs));
  const after = { renderer: sample(renderers), gpu: sample(gpu) };
  const share = (a, b) => (100 * (b - a)) / TICKS_PER_S / (quietMs / 1000);
  const mainShare = share(before.renderer.main, after.renderer.main);
  const otherShare = share(before.renderer.other, after.renderer.other);
  const gpuShare = share(before.gpu.main + before.gpu.other, after.gpu.main + after.gpu.other);
  console.log(`${what.padEnd(28)} renderer ${(mainShare + otherShare).toFixed(1).padStart(5)} % of a core ` +
    `(main thread ${mainShare.toFixed(1)} %, other threads ${otherShare.toFixed(1)} %), gpu process ${gpuShare.toFixed(1)} %`);
  return mainShare + otherShare;
}

async function inFreshBrowser(what, open) {
  const browser = await launchBrowser();
  try {
    const page = await open(browser);
    // Start-up work settles first.
    await page.waitForTimeout(2000);
    return await measure(what);
  } finally {
    await browser.close();
  }
}

const blank = await inFreshBrowser("blank page", async (browser) => {
  const page = await (await browser.newContext(DESKTOP)).newPage();
  await page.goto("about:blank");
  return page;
});
// Headless Chromium starts sound without a gesture too; the key makes sure.
async function menuWith(browser, settings) {
  const game = await openGame(browser, { keepHowTo: true });
  await saveFile(game.page, "settings.json", JSON.stringify(settings));
  await goTo(game, {});
  await game.page.keyboard.press("Shift");
  return game.page;
}
const muted = await inFreshBrowser("idle menu, sound muted", (browser) =>
  menuWith(browser, { music_muted: true, sfx_muted: true }));
await inFreshBrowser("idle menu, music playing", (browser) => menuWith(browser, {}));
console.log(`idle menu without sound minus blank page: ${(muted - blank).toFixed(1)} % of a core (target < 1)`);
'
