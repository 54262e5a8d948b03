// Generated boards in the browser: the same bytes as on the desktop, and a
// shared link that opens a code's board.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { DEV_PAGE, click, launchBrowser, loadGame, openGame, playLayout, waitForFocus } from "./game_page.mjs";

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// Seed 2027, 10 x 10, Hard: the desktop tests pin the FNV-1a 64 hash of its
// file text (tests/core/puzzle_generator_test.cpp).
const PINNED_CODE = "DS9ER-X6H8P";
const PINNED_HASH = 0x828f26349ffdc20bn;

function fnv1a(text) {
  let hash = 0xcbf29ce484222325n;
  for (const byte of new TextEncoder().encode(text)) {
    hash ^= BigInt(byte);
    hash = (hash * 0x100000001b3n) & 0xffffffffffffffffn;
  }
  return hash;
}

function puzzleText(page, code) {
  return page.evaluate((text) => Module.ccall("glitchfield_puzzle_text", "string", ["string"], [text]), code);
}

test("the browser build generates a code's board byte for byte as the desktop does", async () => {
  const game = await openGame(browser);
  const text = await puzzleText(game.page, PINNED_CODE);
  assert.equal(fnv1a(text).toString(16), PINNED_HASH.toString(16));
  assert.equal(await puzzleText(game.page, PINNED_CODE.toLowerCase().replace("-", " ")), text);
  assert.equal(await puzzleText(game.page, "DS9ER-X6H8"), "", "a code one symbol short stands for no board");
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

test("a shared link opens a code's board or a day's board on the shipped page", async () => {
  const cases = [
    [`--code=${PINNED_CODE}`, "10x10"],
    [`--code=${PINNED_CODE.toLowerCase()}`, "10x10"],
    ["--daily=2027-01-10", "12x12"],
  ];
  for (const [link, size] of cases) {
    const game = await openGame(browser, { args: [link] });
    const { board } = await playLayout(game.page);
    assert.equal(`${board.columns}x${board.rows}`, size, link);
    assert.deepEqual(game.problems, [], link);
    await game.context.close();
  }
});

// From the release of "New puzzle" to the first frame of the play screen on
// the canvas: generating the board, checking it as a file and drawing it.
async function newPuzzleMilliseconds(game) {
  const newPuzzle = await waitForFocus(game.page, "the Endless view with New puzzle focused");
  await game.page.evaluate(() => {
    window.newPuzzleTiming = {};
    document.addEventListener("mouseup", () => { window.newPuzzleTiming.released = performance.now(); },
      { capture: true, once: true });
    Module.glitchfieldScreenShown = (name) => {
      if (name === "Main") window.newPuzzleTiming.shown = performance.now();
    };
  });
  await click(game, newPuzzle);
  await game.page.waitForFunction(() => window.newPuzzleTiming.shown !== undefined);
  await playLayout(game.page);
  return game.page.evaluate(() => window.newPuzzleTiming.shown - window.newPuzzleTiming.released);
}

test("New puzzle to its board drawn, timed in the browser", async () => {
  const game = await openGame(browser, { html: DEV_PAGE, args: ["--demo-endless"] });
  const times = [];
  for (let round = 0; round < 5; ++round) {
    if (round > 0) await loadGame(game, { reload: true });
    times.push(await newPuzzleMilliseconds(game));
  }
  times.sort((a, b) => a - b);
  console.log(`New puzzle to board drawn (10 x 10 Normal, 5 rounds): median ${times[2].toFixed(1)} ms, ` +
    `worst ${times[4].toFixed(1)} ms`);
  assert.ok(times.every((ms) => ms >= 0), "the board came after the press");
  assert.deepEqual(game.problems, []);
  await game.context.close();
});
