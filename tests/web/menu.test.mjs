// The page loads, fills the window, draws the menu over the backdrop and takes the mouse wheel.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { DEV_PAGE, canvasSize, launchBrowser, openGame, waitForFocus, waitForPicture } from "./game_page.mjs";
import { COLOURS, boxOf, near, pixel } from "./picture.mjs";

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

test("the menu is drawn over the synthwave backdrop, without console errors", async () => {
  const game = await openGame(browser);
  const focus = await waitForFocus(game.page, "the menu's focused button");
  const image = await waitForPicture(game.page, "the menu", (shot) => shot);
  assert.deepEqual(await canvasSize(game.page), [1280, 720]);
  assert.ok(Math.abs(focus.x - 640) < 8, `the focused button is centred, at x ${focus.x}`);

  const colours = new Set();
  for (let y = 0; y < image.height; y += 7) {
    for (let x = 0; x < image.width; x += 7) colours.add(pixel(image, x, y).join());
  }
  assert.ok(colours.size > 200, `the canvas shows ${colours.size} colours`);
  assert.ok(near(pixel(image, 40, 2), COLOURS.skyTop, 10), "the sky is dark purple at the top");
  assert.ok(boxOf(image, COLOURS.sun, 6), "the sun stands behind the menu");
  // The sky grows redder toward the horizon; the floor below carries its neon grid.
  const high = pixel(image, 40, 100), low = pixel(image, 40, 420);
  assert.ok(low[0] > high[0] + 80, `the horizon glows (red ${high[0]} above, ${low[0]} below)`);
  let magenta = 0, cyan = 0;
  for (let y = 460; y < 720; ++y) {
    for (let x = 0; x < 300; ++x) {
      const [r, g, b] = pixel(image, x, y);
      if (r > g + 40 && b > g + 40) ++magenta;
      if (g > r + 20 && b > g) ++cyan;
    }
  }
  assert.ok(magenta > 200 && cyan > 200, `the floor grid shows (${magenta} magenta, ${cyan} cyan pixels)`);
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

test("the canvas follows the window's size and pixel ratio", async () => {
  const game = await openGame(browser, { device: { viewport: { width: 800, height: 600 }, deviceScaleFactor: 2 } });
  await waitForFocus(game.page, "the menu");
  assert.deepEqual(await canvasSize(game.page), [1600, 1200]);
  await game.page.setViewportSize({ width: 1000, height: 500 });
  await game.page.waitForFunction(() => Module.canvas.width === 2000 && Module.canvas.height === 1000);
  const focus = await waitForPicture(game.page, "the menu in the new size", (image) => {
    const box = boxOf(image, COLOURS.focus);
    return box && Math.abs(box.x - 1000) < 16 ? box : null;
  });
  assert.ok(focus.bottom < 1000, "the menu fits the shorter window");
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

test("the mouse wheel scrolls a puzzle list", async () => {
  const game = await openGame(browser, { html: DEV_PAGE, args: ["--demo-group=1"] });
  const first = await waitForFocus(game.page, "the first puzzle");
  await game.page.mouse.move(first.x, first.y + 200);
  await game.page.mouse.wheel(0, 240);
  await waitForPicture(game.page, "the scrolled list", (image) => {
    const box = boxOf(image, COLOURS.focus);
    return !box || box.y < first.y - 40 ? true : null;
  });
  assert.deepEqual(game.problems, []);
  await game.context.close();
});
