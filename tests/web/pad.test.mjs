// A game controller in the browser: a standard pad faked in the page (what
// navigator.getGamepads returns, and its connection event once the game
// runs), whose Y shows a hint on the board and whose Start leaves for the menu.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { LEVEL_ONE, framesLater, launchBrowser, openGame, picture, shownScreen, waitForPicture } from "./game_page.mjs";
import { boardOf, near, pixel } from "./picture.mjs";

// The dot of a cell a hint shows safe.
const HINT_SAFE = [0x39, 0xff, 0x88];
// The standard mapping's buttons.
const Y = 3;
const START = 9;

// Runs in the page before the game: no pad until connectPad().
function fakePad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = {
    id: "Test pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard",
    timestamp: 0, axes: [0, 0, 0, 0], buttons,
  };
  let pads = [];
  Object.defineProperty(Navigator.prototype, "getGamepads", { configurable: true, value: () => pads });
  window.connectPad = () => {
    pads = [pad];
    const event = new Event("gamepadconnected");
    event.gamepad = pad;
    window.dispatchEvent(event);
  };
  window.setPadButton = (index, down) => {
    buttons[index] = { pressed: down, touched: down, value: down ? 1 : 0 };
    pad.timestamp = performance.now();
  };
}

async function pressPad(page, button) {
  await page.evaluate((index) => window.setPadButton(index, true), button);
  await framesLater(page);
  await page.evaluate((index) => window.setPadButton(index, false), button);
  await framesLater(page);
}

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

test("a pad plugged in while the game runs: Y shows a hint, Start opens the menu", async () => {
  const game = await openGame(browser, { args: [LEVEL_ONE], beforeLoad: fakePad });
  const board = await waitForPicture(game.page, "the board", boardOf);
  await game.page.evaluate(() => window.connectPad());
  await framesLater(game.page);
  // Sunset's row 1 has no mine: its cells are the first hint's safe cells.
  const cell = board.cell(2, 1);
  assert.ok(!near(pixel(await picture(game.page), cell.x, cell.y), HINT_SAFE, 24));
  await pressPad(game.page, Y);
  await waitForPicture(game.page, "the hint", (image) => near(pixel(image, cell.x, cell.y), HINT_SAFE, 24) || null);

  await pressPad(game.page, START);
  await game.page.waitForFunction(() => Module.glitchfieldShownScreen === "MainMenu");
  assert.equal(await shownScreen(game.page), "MainMenu");
  assert.deepEqual(game.problems, []);
  await game.context.close();
});
