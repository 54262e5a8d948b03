// The play's clock in the bar stops while the page is hidden and runs on once
// it is shown again. A headless page is never really hidden, so the test
// tells the page it is, as a browser does when its tab is put away.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { LEVEL_ONE, framesLater, launchBrowser, openGame, picture, waitForPicture } from "./game_page.mjs";
import { COLOURS, boardOf, differingPixels, firstFullRow } from "./picture.mjs";

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// The bar above its line: only the clock changes there in an untouched play.
function barOf(image) {
  const line = firstFullRow(image, COLOURS.hudLine);
  return line === null ? null : { left: 0, top: 0, right: image.width - 1, bottom: line - 3 };
}

// Waits for the clock's next tick and gives the picture that shows it.
async function nextTick(page, after, bar, what) {
  return waitForPicture(page, what, (image) => (differingPixels(after, image, bar) > 10 ? image : null), 4000);
}

test("the clock stops while the page is hidden and runs on once it is shown", async () => {
  const game = await openGame(browser, { args: [LEVEL_ONE] });
  await waitForPicture(game.page, "the board", boardOf);
  const bar = barOf(await picture(game.page));
  assert.ok(bar, "the bar's line is drawn");
  await nextTick(game.page, await picture(game.page), bar, "the clock's first tick");

  const hide = (hidden) => game.page.evaluate((isHidden) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => isHidden });
    Object.defineProperty(document, "visibilityState", {
      configurable: true, get: () => (isHidden ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await hide(true);
  // The bar as the hiding found it: a slow screenshot may have let a second pass since the tick.
  await framesLater(game.page);
  const hidden = await picture(game.page);
  await game.page.waitForTimeout(2500);
  assert.ok(differingPixels(hidden, await picture(game.page), bar) <= 10, "no tick while hidden");

  await hide(false);
  await nextTick(game.page, hidden, bar, "a tick once shown again");
  assert.deepEqual(game.problems, []);
  await game.context.close();
});
