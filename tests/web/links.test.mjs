// A shared link opens the shipped page: it may name a puzzle or the portrait
// layout, but it can neither point a save at another file nor play for the
// player. The developer page, which takes every switch, is not shipped.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  LEVEL_ONE, USER_FOLDER, framesLater, goTo, launchBrowser, openGame, picture, playLayout, saveFile, savedFile,
  waitForFocus, waitForPicture, waitForStorage,
} from "./game_page.mjs";
import { COLOURS, drawn, near, pixel } from "./picture.mjs";

const LEVEL_THREE = "--puzzle=assets/data/puzzles/level_03_diamond.json";
const STATS_FILE = `${USER_FOLDER}/stats.json`;
const KNOWN_STATS = { lifetime_cleared: 7, levels: { "level_02_heart.json": 1 } };

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// The parts of a query string as typed that reach the game on the shipped page.
const QUERIES = [
  ["the switches a link may carry, in order and repeated", `--mobile&${LEVEL_ONE}&--safe-top=47.5&${LEVEL_THREE}`,
    ["--mobile", LEVEL_ONE, "--safe-top=47.5", LEVEL_THREE]],
  ["percent-encoded parts, matched once decoded",
    "%2D%2Dmobile&--puzzle=assets%2Fdata%2Fpuzzles%2Flevel_01_sunset.json", ["--mobile", LEVEL_ONE]],
  ["demo switches, also encoded",
    "--demo-win&--demo-settings&--demo-group=1&--show-quit&%2D%2Ddemo-win&--demo-hit=0,0", []],
  ["the saved files' switches", `--settings-file=${STATS_FILE}&--stats-file=${USER_FOLDER}/settings.json`, []],
  ["the end of the program's own arguments", "--&--demo-win", []],
  ["an allowed name in another case, with a value or joined to another part",
    "--MOBILE&--mobile=1&--mobile%26--demo-win&--Puzzle=assets/data/puzzles/level_01_sunset.json", []],
  ["a puzzle outside the shipped puzzles' folder or not a plain file name", [
    `--puzzle=${STATS_FILE}`, "--puzzle=home/web_user/.local/share/glitchfield/stats.json",
    "--puzzle=assets/data/puzzles/../../../home/web_user/.local/share/glitchfield/stats.json",
    "--puzzle=assets/data/puzzles/level_01_sunset.json%00", "--puzzle=assets/data/puzzles/level_01_sunset.json%0A",
    "--puzzle=assets/data/puzzles/.json", "--puzzle=assets/data/puzzles/100%.json",
  ].join("&"), []],
  ["a layout inset that is no plain number", "--safe-top=&--safe-top=-3&--safe-top=1e9&--safe-top=20px", []],
  ["a fragment, which is no part of the query", "--mobile#&--demo-win", ["--mobile"]],
  ["puzzle codes and days in their shapes, also mistyped ones the game answers",
    "--code=DS9ER-X6H8P&--code=ds9er%20x6h8p&--code=K7Q2O&--daily&--daily=2027-01-10&--daily=2026-02-30",
    ["--code=DS9ER-X6H8P", "--code=ds9er x6h8p", "--code=K7Q2O", "--daily", "--daily=2027-01-10",
      "--daily=2026-02-30"]],
  ["codes and days of another shape", [
    "--code=", "--code=DS9ER-X6H8P%00", "--code=%3Cb%3E", "--code=DS9ER-X6H8P-DS9ER", "--code=DS9ER_X6H8P",
    "--daily=tomorrow", "--daily=2027-1-10", "--daily=2027-01-10x", "--daily%3D", "--Daily", "--daily=1",
  ].join("&"), []],
];

test("the shipped page passes on only the switches a link may carry, as decoded", async () => {
  const game = await openGame(browser);
  for (const [what, query, expected] of QUERIES) {
    // The page sets the arguments before the game loads; it need not finish.
    await game.page.goto(`${game.url}?${query}`, { waitUntil: "domcontentloaded" });
    assert.deepEqual(await game.page.evaluate(() => Module.arguments), expected, what);
  }
  await game.context.close();
});

// A fresh context whose storage holds known statistics.
async function gameWithKnownStats() {
  const game = await openGame(browser);
  await waitForFocus(game.page, "the menu");
  await saveFile(game.page, "stats.json", JSON.stringify(KNOWN_STATS));
  return game;
}

// The statistics as the browser's storage has them, read by a fresh load of the page.
async function storedStats(game) {
  await framesLater(game.page);
  await waitForStorage(game.page);
  await goTo(game);
  return JSON.parse(await savedFile(game.page, "stats.json"));
}

test("a link that points the settings' save at the stats file leaves the stats alone", async () => {
  const game = await gameWithKnownStats();
  await goTo(game, { args: ["--demo-settings", `--settings-file=${STATS_FILE}`] });
  await waitForPicture(game.page, "the first view", drawn);
  // On the settings view the focus starts on the music slider, and this lowers the volume.
  await game.page.keyboard.press("ArrowLeft");
  assert.deepEqual(await storedStats(game), KNOWN_STATS);
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

test("a link that asks for a won demo opens its puzzle untouched and records nothing", async () => {
  const game = await gameWithKnownStats();
  await goTo(game, { args: [LEVEL_ONE, "--demo-win"] });
  const { board } = await playLayout(game.page);
  await framesLater(game.page);
  const image = await picture(game.page);
  for (let y = 0; y < board.rows; ++y) {
    for (let x = 0; x < board.columns; ++x) {
      const cell = board.cell(x, y);
      assert.ok(near(pixel(image, cell.x, cell.y), COLOURS.hiddenCell), `cell (${x}, ${y}) is still hidden`);
    }
  }
  assert.deepEqual(await storedStats(game), KNOWN_STATS);
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

test("a link's own switches work on the shipped page: the puzzle it names, in the portrait layout", async () => {
  const game = await openGame(browser, { args: ["--mobile", LEVEL_THREE] });
  const { board, layout } = await playLayout(game.page);
  assert.equal(`${board.columns}x${board.rows}`, "7x6", "level 3 is the 7 x 6 diamond");
  assert.equal(layout, "portrait", "--mobile lays a desktop window out as a phone");
  assert.deepEqual(game.problems, []);
  await game.context.close();
});
