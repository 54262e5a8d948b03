// A play in progress outlives a reload: its slot is written to the browser's
// storage after every move, and a page being hidden saves the statistics as
// leaving by Menu does.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  DEV_PAGE, LEVEL_ONE, click, launchBrowser, loadGame, openGame, savedFile, storedFile, waitForPicture,
  waitForStorage,
} from "./game_page.mjs";
import { boardOf, isYellow, pixel } from "./picture.mjs";

const SLOT = "plays/level-level_01_sunset.json";

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

function clearedShown(board, cells) {
  return (image) => cells.every(([x, y]) => isYellow(pixel(image, board.cell(x, y).x, board.cell(x, y).y))) || null;
}

test("a play survives a reload, and hiding the page saves its cleared cells", async () => {
  const game = await openGame(browser, { html: DEV_PAGE, args: [LEVEL_ONE] });
  const board = await waitForPicture(game.page, "the board", boardOf);
  // Row 1 of the sunset is safe.
  const cells = [[0, 1], [1, 1]];
  for (const [x, y] of cells) await click(game, board.cell(x, y));
  await waitForPicture(game.page, "the cleared cells", clearedShown(board, cells));
  await waitForStorage(game.page);
  const slot = JSON.parse(await savedFile(game.page, SLOT));
  assert.equal(slot.cells[1], "oo...", "the slot holds the clears");
  // Each move's slot goes on into the browser's storage, with no page event to ask for it.
  assert.equal(JSON.parse(await storedFile(game.page, SLOT)).cells[1], "oo...", "the stored slot holds the clears");

  // What a closed tab or a reload sends first.
  await game.page.evaluate(() => window.dispatchEvent(new Event("pagehide")));
  await waitForStorage(game.page);
  assert.equal(JSON.parse(await savedFile(game.page, "stats.json")).lifetime_cleared, 2);

  await loadGame(game, { reload: true });
  // The board stands where it stood; its cleared cells hide part of the grid lines.
  await waitForPicture(game.page, "the restored cells", clearedShown(board, cells));
  assert.equal(JSON.parse(await savedFile(game.page, SLOT)).cells[1], "oo...");
  assert.equal(JSON.parse(await savedFile(game.page, "stats.json")).lifetime_cleared, 2,
    "the statistics came back from the browser's storage, counted once");
  assert.deepEqual(game.problems, []);
  await game.context.close();
});
