// A new player meets the how-to in the browser too, and once it is skipped
// (kept in the browser's storage) a reload opens the menu.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  PHONE, launchBrowser, loadGame, openGame, savedFile, shownScreen, tap, waitForFocus, waitForStorage,
} from "./game_page.mjs";

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// The how-to's Skip stands left of Next, one button and its gap away (184 + 12 base pixels on a phone).
const PHONE_BUTTON_STEP = 196;

for (const [name, device, skip] of [
  ["a desktop window, skipped with Escape", undefined, (game) => game.page.keyboard.press("Escape")],
  ["a phone, skipped by a tap on Skip", PHONE, async (game, next) => {
    const scale = (await game.page.evaluate(() => Module.canvas.width)) / 720;
    await tap(game, { x: next.x - PHONE_BUTTON_STEP * scale, y: next.y });
  }],
]) {
  test(`a new player sees the how-to, and not again after a reload: ${name}`, async () => {
    const game = await openGame(browser, { device, keepHowTo: true });
    assert.equal(await shownScreen(game.page), "HowToScreen");
    const next = await waitForFocus(game.page, "the how-to's Next");
    assert.equal(await savedFile(game.page, "how_to.json"), null, "nothing is written before it is left");
    await skip(game, next);
    await game.page.waitForFunction(() => Module.glitchfieldShownScreen === "MainMenu");
    await waitForStorage(game.page);
    assert.equal(JSON.parse(await savedFile(game.page, "how_to.json")).seen, true);

    await loadGame(game, { reload: true });
    assert.equal(await shownScreen(game.page), "MainMenu", "the reload opens the menu");
    await waitForFocus(game.page, "the menu after the reload");
    assert.deepEqual(game.problems, []);
    await game.context.close();
  });
}
