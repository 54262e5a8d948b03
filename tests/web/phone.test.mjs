// A phone-sized touch screen: the portrait layout, taps that play, the top
// inset from the page's safe area, sound resumed by a touch, a page that
// neither scrolls nor zooms under the game, and touch drags in the menu.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  DEV_PAGE, LEVEL_ONE, PHONE, canvasSize, launchBrowser, openGame, picture, pinchOut, playLayout, swipe, tap,
  waitForFocus, waitForPicture,
} from "./game_page.mjs";
import { COLOURS, boardOf, boxOf, drawn, firstFullRow, isFlagged, isYellow, near, pixel } from "./picture.mjs";

const MAC_SAFARI =
  "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Safari/605.1.15";

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

test("a phone gets the portrait layout and plays cells by tapping", async () => {
  const game = await openGame(browser, { device: PHONE });
  assert.deepEqual(await canvasSize(game.page), [1170, 2532]);
  const play = await waitForFocus(game.page, "the menu");
  // Portrait buttons are 480 base pixels wide: 780 of the canvas's at a scale of 1.625.
  assert.ok(Math.abs(play.width - 780) < 12, `the first button is ${play.width} pixels wide`);

  await tap(game, play);
  const group = await waitForFocus(game.page, "the level groups", play);
  // The group button now under the lifted finger does not light up as if a mouse rested there.
  const underFinger = pixel(await picture(game.page), play.left + 24, play.y);
  assert.ok(!near(underFinger, COLOURS.hoveredButton, 8), `the button under the finger shows ${underFinger}`);
  await tap(game, group);
  const puzzle = await waitForFocus(game.page, "the first group's puzzles", group);
  await tap(game, puzzle);
  const board = await waitForPicture(game.page, "the board", boardOf);
  assert.equal(`${board.columns}x${board.rows}`, "5x5", "one tap is one press: level 1 opened");

  // In portrait the mode buttons stand below the board.
  const image = await waitForPicture(game.page, "the play screen", drawn);
  const clearMode = boxOf(image, COLOURS.modeOn, 6);
  assert.ok(clearMode && clearMode.top > board.bottom, "the mode buttons are below the board");

  const safe = board.cell(1, 0);
  await tap(game, safe);
  await waitForPicture(game.page, "the cleared cell", (shot) => isYellow(pixel(shot, safe.x, safe.y)) || null);

  // Flag mode (its button stands in the middle, between Clear and Hint); one tap on a
  // hidden cell flags it (a doubled tap would take the flag off again).
  await tap(game, { x: image.width / 2, y: clearMode.y });
  // The clear button loses its selected fill (the flag button under the finger shows it hovered).
  await waitForPicture(game.page, "flag mode", (shot) => {
    const selected = boxOf(shot, COLOURS.modeOn, 6);
    return !selected || selected.left > clearMode.right ? true : null;
  });
  const mine = board.cell(0, 0);
  await tap(game, mine);
  await waitForPicture(game.page, "the flag", (shot) => isFlagged(shot, board, mine) || null);
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

async function layoutOf(device, beforeLoad) {
  const game = await openGame(browser, { device, args: [LEVEL_ONE], beforeLoad });
  const { layout } = await playLayout(game.page);
  assert.deepEqual(game.problems, []);
  await game.context.close();
  return layout;
}

const BROWSERS = [
  ["an iPhone", "portrait", { ...PHONE, userAgent:
    "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) " +
    "Version/17.0 Mobile/15E148 Safari/604.1" }],
  ["an Android tablet", "portrait", { viewport: { width: 800, height: 1280 }, hasTouch: true, userAgent:
    "Mozilla/5.0 (Linux; Android 14; SM-X910) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36" }],
  // Emulated touch screens report one touch point; an iPad reports five.
  ["an iPad (its Safari presents itself as a Mac)", "portrait", { viewport: { width: 820, height: 1180 },
    hasTouch: true, userAgent: MAC_SAFARI },
    () => Object.defineProperty(Navigator.prototype, "maxTouchPoints", { get: () => 5 })],
  ["a Mac", "landscape", { viewport: { width: 820, height: 1180 }, userAgent: MAC_SAFARI }],
];
for (const [name, layout, device, beforeLoad] of BROWSERS) {
  test(`${name} gets the ${layout} layout`, async () => {
    assert.equal(await layoutOf(device, beforeLoad), layout);
  });
}

test("the display's safe area keeps the controls clear of a notch and a home indicator", async () => {
  const hudLine = async (safeArea) => {
    const game = await openGame(browser, { device: PHONE, args: [LEVEL_ONE], safeArea });
    const y = await waitForPicture(game.page, "the heads-up bar", (image) => firstFullRow(image, COLOURS.hudLine));
    const size = await canvasSize(game.page);
    assert.deepEqual(game.problems, []);
    await game.context.close();
    return { y, size };
  };
  const plain = await hudLine();
  const notched = await hudLine({ top: 47, bottom: 34 });
  // Below the home indicator the page shows no game.
  assert.deepEqual(notched.size, [1170, (844 - 34) * 3]);
  // The notch's 141 canvas pixels at a base scale of 1.625 are an inset of 87 base pixels, not the least, 8.
  const expected = (87 - 8) * 1.625;
  assert.ok(Math.abs(notched.y - plain.y - expected) <= 3, `the bar moved down by ${notched.y - plain.y}, not ${expected}`);
});

// Headless Chromium lets sound start without a gesture, so the test suspends
// the game's audio itself, as a phone does when it takes the sound away; a
// touch start does not count as a gesture in browsers, so the page resumes
// sound on every press until it runs.
test("sound resumes at the next touch after the browser suspends it", async () => {
  const game = await openGame(browser, { device: PHONE });
  const play = await waitForFocus(game.page, "the menu");
  await tap(game, play);
  await waitForFocus(game.page, "the level groups", play);
  const backdrop = { x: 30, y: 30 };
  for (let i = 0; i < 2; ++i) {
    await game.page.evaluate(() => Module.SDL2.audioContext.suspend());
    assert.equal(await game.page.evaluate(() => Module.SDL2.audioContext.state), "suspended");
    await tap(game, backdrop);
    await game.page.waitForFunction(() => Module.SDL2.audioContext.state === "running");
  }
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

test("a hidden page pauses its sound until it is shown again", async () => {
  const game = await openGame(browser, { device: PHONE });
  await waitForFocus(game.page, "the menu");
  const show = (hidden) => game.page.evaluate((isHidden) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => isHidden });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await show(true);
  await game.page.waitForFunction(() => Module.SDL2.audioContext.state === "suspended");
  await show(false);
  await game.page.waitForFunction(() => Module.SDL2.audioContext.state === "running");
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

test("swipes and pinches neither scroll nor zoom the page", async () => {
  const game = await openGame(browser, { device: PHONE, args: [LEVEL_ONE] });
  const board = await waitForPicture(game.page, "the board", boardOf);
  // On the backdrop beside and below the board, where the game itself takes no action.
  await swipe(game, { x: 1120, y: 2050 }, { x: 1120, y: 200 });
  await swipe(game, { x: 50, y: 1900 }, { x: 1120, y: 1900 });
  await pinchOut(game, { x: 195, y: 640 }, 160);
  const view = await game.page.evaluate(() => ({
    scrollX: window.scrollX, scrollY: window.scrollY, zoom: window.visualViewport.scale,
    selected: String(window.getSelection()),
  }));
  assert.deepEqual(view, { scrollX: 0, scrollY: 0, zoom: 1, selected: "" });
  const after = await waitForPicture(game.page, "the board", boardOf);
  assert.deepEqual([after.left, after.top, after.right, after.bottom], [board.left, board.top, board.right, board.bottom]);
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

test("a touch drag scrolls a puzzle list without starting a puzzle", async () => {
  // A tablet held sideways: touch input in the landscape layout, where ten puzzles overflow the list.
  const tablet = { viewport: { width: 1280, height: 720 }, hasTouch: true };
  const game = await openGame(browser, { device: tablet, html: DEV_PAGE, args: ["--demo-group=1"] });
  const first = await waitForFocus(game.page, "the first puzzle");
  await swipe(game, { x: first.x, y: first.y + 300 }, { x: first.x, y: first.y + 60 });
  const moved = await waitForPicture(game.page, "the scrolled list", (image) => {
    const box = boxOf(image, COLOURS.focus);
    return !box || box.y < first.y - 100 ? { box, image } : null;
  });
  assert.equal(boardOf(moved.image), null, "no puzzle started");
  assert.deepEqual(game.problems, []);
  await game.context.close();
});
