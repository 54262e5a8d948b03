// A hint in the browser: the H key shows the next step on the board, the
// player's move takes it away.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { LEVEL_ONE, click, launchBrowser, openGame, picture, waitForPicture } from "./game_page.mjs";
import { boardOf, isYellow, near, pixel } from "./picture.mjs";

// The dot of a cell a hint shows safe.
const HINT_SAFE = [0x39, 0xff, 0x88];

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

test("the H key shows a hint on the board and a move takes it away", async () => {
  const game = await openGame(browser, { args: [LEVEL_ONE] });
  const board = await waitForPicture(game.page, "the board", boardOf);
  // Sunset's row 1 has no mine: its cells are the first hint's safe cells.
  const cell = board.cell(2, 1);
  assert.ok(!near(pixel(await picture(game.page), cell.x, cell.y), HINT_SAFE, 24));
  await game.page.keyboard.press("h");
  await waitForPicture(game.page, "the hint", (image) => near(pixel(image, cell.x, cell.y), HINT_SAFE, 24) || null);

  await click(game, cell);
  await waitForPicture(game.page, "the cleared cell", (image) => isYellow(pixel(image, cell.x, cell.y)) || null);
  const other = board.cell(0, 1);
  assert.ok(!near(pixel(await picture(game.page), other.x, other.y), HINT_SAFE, 24), "the hint is gone");
  assert.deepEqual(game.problems, []);
  await game.context.close();
});
