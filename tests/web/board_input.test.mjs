// The board's flags and chords by the right button, and a phone's fingers
// through the browser's own touch events: a long press flags, a slide or a
// second finger cancels, a tap still clears.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { LEVEL_ONE, PHONE, cssPoint, framesLater, launchBrowser, openGame, picture, waitForPicture } from "./game_page.mjs";
import { COLOURS, boardOf, isFlagged, isYellow, near, pixel } from "./picture.mjs";

// Level 1: mines at (0, 0) and (4, 0) and along row 3; (1, 0) counts 1.

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

function isHidden(image, cell) { return near(pixel(image, cell.x, cell.y), COLOURS.hiddenCell, 12); }

// One touch event for the fingers at their screenshot points (`[]` lifts them all).
async function touch(game, session, type, cells) {
  const touchPoints = cells.map((cell, i) => ({ ...cssPoint(game, cell), id: i + 1 }));
  await session.send("Input.dispatchTouchEvent", { type, touchPoints });
}

test("the right button flags in Clear mode and chords a count whose mine is flagged", async () => {
  const game = await openGame(browser, { args: [LEVEL_ONE] });
  const board = await waitForPicture(game.page, "the board", boardOf);
  const mine = board.cell(0, 0);
  const count = board.cell(1, 0);
  const rightClick = (cell) => {
    const at = cssPoint(game, cell);
    return game.page.mouse.click(at.x, at.y, { button: "right" });
  };
  await rightClick(mine);
  await waitForPicture(game.page, "the flag", (image) => isFlagged(image, board, mine) || null);
  await game.page.mouse.click(cssPoint(game, count).x, cssPoint(game, count).y);
  await waitForPicture(game.page, "the cleared count", (image) => isYellow(pixel(image, count.x, count.y)) || null);
  await rightClick(count);
  const around = [board.cell(2, 0), board.cell(0, 1), board.cell(1, 1), board.cell(2, 1)];
  await waitForPicture(game.page, "the chord", (image) =>
    around.every((cell) => !isHidden(image, cell)) || null);
  assert.ok(isFlagged(await picture(game.page), board, mine), "the flag stays");
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

test("a held finger flags a mine without clearing it; a slide or a second finger does nothing", async () => {
  const game = await openGame(browser, { device: PHONE, args: [LEVEL_ONE] });
  const board = await waitForPicture(game.page, "the board", boardOf);
  const session = await game.context.newCDPSession(game.page);
  const mine = board.cell(0, 0);
  const safe = board.cell(1, 1);
  const beside = board.cell(2, 1);

  await touch(game, session, "touchStart", [mine]);
  await game.page.waitForTimeout(700);
  await touch(game, session, "touchEnd", []);
  await waitForPicture(game.page, "the flag of the long press", (image) => isFlagged(image, board, mine) || null);

  await touch(game, session, "touchStart", [safe]);
  await touch(game, session, "touchMove", [beside]);
  await touch(game, session, "touchEnd", []);
  await touch(game, session, "touchStart", [safe, beside]);
  await touch(game, session, "touchEnd", []);
  await framesLater(game.page, 10);
  const untouched = await picture(game.page);
  assert.ok(isHidden(untouched, safe) && isHidden(untouched, beside), "neither the slide nor two fingers cleared");
  assert.ok(isFlagged(untouched, board, mine), "the lift after the long press cleared nothing");

  await touch(game, session, "touchStart", [safe]);
  await touch(game, session, "touchEnd", []);
  await waitForPicture(game.page, "the tapped cell", (image) => !isHidden(image, safe) || null);
  await session.detach();
  assert.deepEqual(game.problems, []);
  await game.context.close();
});
