// A play by mouse in a desktop-sized window, and saved data that outlives a
// reload because it is kept in the browser's storage.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  DEV_PAGE, USER_FOLDER, click, launchBrowser, loadGame, openGame, picture, savedFile, waitForFocus, waitForPicture,
  waitForStorage,
} from "./game_page.mjs";
import { COLOURS, boardOf, differingPixels, drawn, isYellow, near, pixel, wholeImage } from "./picture.mjs";

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// The strip above the menu's first button, where the lifetime total stands.
function totalStrip(playButton) {
  return { left: playButton.left, right: playButton.right, top: playButton.top - 50, bottom: playButton.top - 8 };
}

test("a click path opens level 1, clears a cell, and the new total survives a reload", async () => {
  const game = await openGame(browser);
  const play = await waitForFocus(game.page, "the menu");
  const firstMenu = await picture(game.page);

  await click(game, play);
  const firstGroup = await waitForFocus(game.page, "the level groups", play);
  await click(game, firstGroup);
  const firstPuzzle = await waitForFocus(game.page, "the first group's puzzles", firstGroup);
  await click(game, firstPuzzle);
  const board = await waitForPicture(game.page, "the board", boardOf);
  assert.equal(`${board.columns}x${board.rows}`, "5x5", "level 1 is the 5 x 5 sunset");

  // (1, 0) is safe; a cleared cell shows its colour of the picture.
  const cell = board.cell(1, 0);
  assert.ok(near(pixel(await picture(game.page), cell.x, cell.y), COLOURS.hiddenCell));
  await click(game, cell);
  await waitForPicture(game.page, "the cleared cell", (image) => isYellow(pixel(image, cell.x, cell.y)) || null);

  // Leaving saves the statistics, and the page writes them to its storage.
  await game.page.keyboard.press("Escape");
  await waitForFocus(game.page, "the menu again");
  await waitForStorage(game.page);
  assert.equal(JSON.parse(await savedFile(game.page, "stats.json")).lifetime_cleared, 1);

  await loadGame(game, { reload: true });
  const playAgain = await waitForFocus(game.page, "the menu after the reload");
  assert.equal(JSON.parse(await savedFile(game.page, "stats.json")).lifetime_cleared, 1,
    "the file comes back from the browser's storage");
  const menuAgain = await picture(game.page);
  // The play left by Escape is in progress, so Continue now stands first, above Play.
  assert.ok(differingPixels(firstMenu, menuAgain, totalStrip(play), totalStrip(playAgain)) > 20,
    "the menu shows the new total");
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

test("a changed setting is kept across a reload", async () => {
  const game = await openGame(browser, { html: DEV_PAGE, args: ["--demo-settings"] });
  const original = await waitForPicture(game.page, "the settings", drawn);
  assert.equal(await savedFile(game.page, "settings.json"), null, "opening the menu writes nothing");
  // The focus starts on the music slider.
  await game.page.keyboard.press("ArrowLeft");
  await game.page.waitForFunction(
    (folder) => Module.FS.analyzePath(`${folder}/settings.json`).exists, USER_FOLDER);
  await waitForStorage(game.page);
  const saved = await savedFile(game.page, "settings.json");
  const changed = await waitForPicture(game.page, "the lowered volume", (image) =>
    differingPixels(original, image, wholeImage(image)) > 20 ? image : null);

  await loadGame(game, { reload: true });
  const reloaded = await waitForPicture(game.page, "the settings after the reload", drawn);
  assert.equal(await savedFile(game.page, "settings.json"), saved);
  assert.ok(differingPixels(changed, reloaded, wholeImage(reloaded)) < 20, "the slider shows the kept volume");
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

test("the developer page takes every query part as an argument, a badly encoded one as written", async () => {
  const game = await openGame(browser,
    { html: DEV_PAGE, rawQuery: "--demo-settings&--puzzle=100%&--safe-top=%32%30" });
  assert.deepEqual(await game.page.evaluate(() => Module.arguments),
    ["--demo-settings", "--puzzle=100%", "--safe-top=20"]);
  await waitForPicture(game.page, "the settings", drawn);
  assert.deepEqual(game.problems, []);
  await game.context.close();
});
