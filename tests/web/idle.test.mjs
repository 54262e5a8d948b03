// A game at rest asks the browser for no animation frames, and still answers
// at once what comes: a key, a resize, the play clock's next second. The
// page's requestAnimationFrame is counted from before the game starts.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  LEVEL_ONE, canvasSize, framesLater, goTo, launchBrowser, openGame, picture, saveFile, waitForFocus, waitForPicture,
} from "./game_page.mjs";
import { COLOURS, boardOf, differingPixels, firstFullRow } from "./picture.mjs";

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

function countFrames() {
  window.framesAsked = 0;
  const ask = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => {
    ++window.framesAsked;
    return ask(callback);
  };
}

async function framesAskedOver(page, ms) {
  const before = await page.evaluate(() => window.framesAsked);
  await page.waitForTimeout(ms);
  return (await page.evaluate(() => window.framesAsked)) - before;
}

// At rest once the sounds, fetched after the start, are in and their music began.
function atRest(page) {
  return page.waitForFunction(() => Module.glitchfieldSoundsArrived === true && Module.glitchfieldAsleep());
}

test("the menu at rest asks for no frames, and a key or a resize wakes it at once", async () => {
  const game = await openGame(browser, { beforeLoad: countFrames });
  const focus = await waitForFocus(game.page, "the menu's focused button");
  await atRest(game.page);
  assert.equal(await framesAskedOver(game.page, 1000), 0, "frames asked over a quiet second");

  await game.page.keyboard.press("ArrowDown");
  // The key's frame comes with the page's next ones, before any timer could.
  await framesLater(game.page);
  const moved = await waitForFocus(game.page, "the focus moved by the key", focus);
  assert.ok(moved.y > focus.y);
  await atRest(game.page);

  const [width] = await canvasSize(game.page);
  await game.page.setViewportSize({ width: 1000, height: 700 });
  await framesLater(game.page);
  assert.notEqual((await canvasSize(game.page))[0], width, "the canvas follows the resized page");
  await atRest(game.page);
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

// The bar above its line: only the clock changes there in an untouched play.
function barOf(image) {
  const line = firstFullRow(image, COLOURS.hudLine);
  return line === null ? null : { left: 0, top: 0, right: image.width - 1, bottom: line - 3 };
}

test("a play's clock ticks on while the game rests between its seconds", async () => {
  const game = await openGame(browser, { args: [LEVEL_ONE], beforeLoad: countFrames });
  await waitForPicture(game.page, "the board", boardOf);
  const first = await picture(game.page);
  const bar = barOf(first);
  assert.ok(bar, "the bar's line is drawn");
  await atRest(game.page);
  // Three seconds at 60 frames a second would ask for 180.
  const asked = await framesAskedOver(game.page, 3000);
  assert.ok(asked <= 12, `frames asked over three seconds of play: ${asked}`);
  assert.ok(differingPixels(first, await picture(game.page), bar) > 10, "the clock has moved on");
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

// A pad announces itself, but its buttons must be read: the loop keeps its
// frames while one is plugged in.
function fakePad() {
  const pad = {
    id: "Test pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard", timestamp: 0,
    axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  let pads = [];
  Object.defineProperty(Navigator.prototype, "getGamepads", { configurable: true, value: () => pads });
  window.plugPad = (plugged) => {
    pads = plugged ? [pad] : [];
    const event = new Event(plugged ? "gamepadconnected" : "gamepaddisconnected");
    event.gamepad = pad;
    window.dispatchEvent(event);
  };
}

test("a plugged-in pad keeps the frames coming to read it, and the game rests again once it goes", async () => {
  const game = await openGame(browser, { beforeLoad: `(${countFrames})(); (${fakePad})();` });
  await atRest(game.page);
  await game.page.evaluate(() => window.plugPad(true));
  await game.page.waitForTimeout(300);
  assert.ok(await framesAskedOver(game.page, 1000) >= 20, "frames to read the pad over a second");
  await game.page.evaluate(() => window.plugPad(false));
  await atRest(game.page);
  assert.equal(await framesAskedOver(game.page, 1000), 0, "frames asked over a quiet second without the pad");
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

// The sound renders on the page's own thread even when it is silent.
test("a resting game with its music muted suspends the silent sound, and a key brings it back", async () => {
  const game = await openGame(browser, { keepHowTo: true });
  await saveFile(game.page, "settings.json", JSON.stringify({ music_muted: true }));
  await goTo(game, {});
  const focus = await waitForFocus(game.page, "the menu's focused button");
  const soundIs = (state) => game.page.waitForFunction((wanted) => Module.SDL2.audioContext.state === wanted, state);
  // A key is the gesture a browser wants before any sound.
  await game.page.keyboard.press("Shift");
  await atRest(game.page);
  await soundIs("suspended");

  // Moving the focus clicks: the sound runs again for it.
  await game.page.keyboard.press("ArrowDown");
  await soundIs("running");
  await waitForFocus(game.page, "the focus moved by the key", focus);
  await atRest(game.page);
  await soundIs("suspended");
  assert.deepEqual(game.problems, []);
  await game.context.close();
});
