// A phone's first visit downloads little, and the music it carries as Ogg
// Vorbis plays. bench/web_download.sh prints the figures behind the budget.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { PHONE, SHIPPED_PAGE, launchBrowser, openGame } from "./game_page.mjs";
import { GZIPPED_BUDGET, RAW_BUDGET, firstLoad, totals } from "./first_load.mjs";

let browser;
before(async () => { browser = await launchBrowser(["--autoplay-policy=no-user-gesture-required"]); });
after(async () => { await browser?.close(); });

test("the first visit on a phone stays under 1 MB gzipped and 1.6 MB raw", async () => {
  const { files } = await firstLoad(browser, new URL(SHIPPED_PAGE, process.env.GLITCHFIELD_URL).href, { device: PHONE });
  const sum = totals(files);
  const listing = files.map((f) => `${f.name} ${f.raw} raw, ${f.gzipped} gzipped`).join("; ");
  assert.ok(files.some((f) => f.name.endsWith(".wasm")) && files.some((f) => f.name.endsWith(".data")), listing);
  assert.ok(sum.raw < RAW_BUDGET, `${sum.raw} bytes raw: ${listing}`);
  assert.ok(sum.gzipped < GZIPPED_BUDGET, `${sum.gzipped} bytes gzipped: ${listing}`);
});

// SDL's script processor node fills its output buffer in onaudioprocess;
// each buffer's loudness is noted after it has.
function listenToOutput() {
  const node = Module.SDL2.audio.scriptProcessorNode;
  const fill = node.onaudioprocess;
  window.outputLevels = [];
  node.onaudioprocess = (event) => {
    fill(event);
    const samples = event.outputBuffer.getChannelData(0);
    let sum = 0;
    for (const value of samples) sum += value * value;
    window.outputLevels.push(Math.sqrt(sum / samples.length));
  };
}

test("the page's music, decoded from Ogg Vorbis, plays after the first press", async () => {
  const { page } = await openGame(browser, { device: PHONE });
  await page.touchscreen.tap(10, 10);
  await page.waitForFunction(() => Module.SDL2?.audio?.scriptProcessorNode, null, { timeout: 10000 });
  await page.evaluate(listenToOutput);
  await page.waitForFunction(() => window.outputLevels.length >= 40, null, { timeout: 15000 });
  const levels = await page.evaluate(() => window.outputLevels);
  const loud = levels.filter((level) => level > 0.01).length;
  assert.ok(loud > levels.length / 2, `${loud} of ${levels.length} buffers carry sound`);
});
