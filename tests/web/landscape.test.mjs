// A phone held sideways: a layout made for the short, wide screen rather
// than the upright one shrunk to its height, and a play that goes on when
// the phone turns either way in the middle of it.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  ANDROID, DEV_PAGE, LANDSCAPE_PHONE, LEVEL_ONE, PHONE, canvasSize, framesLater, launchBrowser, named, openGame,
  picture, tap, tapControl, waitForControls, waitForPicture,
} from "./game_page.mjs";
import { COLOURS, boardOf, isFlagged, isYellow, lines, pixel } from "./picture.mjs";

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

const heightCss = (control, game) => control.rect.h / game.pixelRatio;

test("a sideways phone gives the board the full height and the controls a column beside it", async () => {
  const game = await openGame(browser, { device: LANDSCAPE_PHONE, args: [LEVEL_ONE] });
  assert.deepEqual(await canvasSize(game.page), [2532, 1170]);
  const board = await waitForPicture(game.page, "the board", boardOf);
  const list = await waitForControls(game.page, "Main", (shown) => named(shown, "ClearButton"));
  // The board on the left, the bar and the modes in a column right of it.
  for (const name of ["ClearButton", "MenuButton"]) {
    assert.ok(named(list, name).rect.x > board.right, `${name} stands right of the board`);
  }
  // The upright layout shrunk to this height gave buttons of 20 CSS px and rows of 17.
  for (const name of ["ClearButton", "FlagButton", "HintButton", "MenuButton", "RestartButton"]) {
    assert.ok(heightCss(named(list, name), game) >= 44 - 0.01, `${name} is ${heightCss(named(list, name), game)} CSS px`);
  }
  const cellCss = (board.bottom - board.top) / board.rows / game.pixelRatio;
  // An upright iPhone's level 1 cells are 50.8 CSS px.
  assert.ok(cellCss >= 50, `a cell is ${cellCss} CSS px tall`);
  assert.ok(board.bottom <= 1170 && board.right <= 2532, "the board is on the screen");
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

// The grid's lines where a cleared cell breaks some of them: rows (or
// columns) of grid colour at least half as long as the longest.
function gridLines(image, horizontal) {
  return lines(image, COLOURS.gridLine, horizontal, { share: 0.5, step: 2 });
}

function playedBoardOf(image) {
  const rows = gridLines(image, true);
  const columns = gridLines(image, false);
  if (rows.length !== 6 || columns.length !== 6) return null;
  const board = { left: columns[0], right: columns[5], top: rows[0], bottom: rows[5], columns: 5, rows: 5 };
  board.cell = (x, y) => ({
    x: board.left + ((x + 0.5) * (board.right - board.left)) / 5,
    y: board.top + ((y + 0.5) * (board.bottom - board.top)) / 5,
  });
  return board;
}

// What the board shows of the two moves, in the present layout.
async function movesShown(game) {
  return waitForPicture(game.page, "the board with its moves", (image) => {
    const board = playedBoardOf(image);
    if (!board || `${board.columns}x${board.rows}` !== "5x5") return null;
    // Off the middle, where the cleared cell's clue digit stands.
    const safe = board.cell(1, 0);
    const off = (board.right - board.left) / board.columns / 3;
    return isYellow(pixel(image, safe.x - off, safe.y - off)) && isFlagged(image, board, board.cell(0, 0)) ? board : null;
  });
}

async function turnTo(game, device) {
  await game.page.setViewportSize(device.viewport);
  const ratio = device.deviceScaleFactor;
  const [w, h] = [device.viewport.width * ratio, device.viewport.height * ratio];
  await game.page.waitForFunction(([cw, ch]) => Module.canvas.width === cw && Module.canvas.height === ch, [w, h]);
  await framesLater(game.page, 5);
}

test("turning the phone mid-play keeps the cleared cells, the flags and the mode", async () => {
  const game = await openGame(browser, { device: PHONE, args: [LEVEL_ONE] });
  const board = await waitForPicture(game.page, "the board", boardOf);
  const safe = board.cell(1, 0);
  await tap(game, safe);
  await waitForPicture(game.page, "the cleared cell", (image) => isYellow(pixel(image, safe.x, safe.y)) || null);
  const upright = await waitForControls(game.page, "Main", (list) => named(list, "FlagButton"));
  await tapControl(game, named(upright, "FlagButton"));
  await framesLater(game.page);
  await tap(game, board.cell(0, 0));
  await movesShown(game);

  const turns = [["sideways", LANDSCAPE_PHONE, "landscape"], ["upright", PHONE, "portrait"]];
  for (const [how, device, layout] of turns) {
    await turnTo(game, device);
    const moved = await movesShown(game);
    // Flag mode is still on: a tap on a hidden cell flags it rather than clearing it.
    const list = await waitForControls(game.page, "Main", (shown) => named(shown, "FlagButton"));
    // In portrait the mode buttons stand under the board.
    const below = named(list, "ClearButton").rect.y > moved.bottom;
    assert.equal(below ? "portrait" : "landscape", layout, `turned ${how}`);
    for (const control of list) {
      assert.ok(Math.min(control.rect.w, control.rect.h) / 3 >= 44 - 0.01, `turned ${how}: ${control.name}`);
    }
    const hidden = moved.cell(4, 4);
    await tap(game, hidden);
    await waitForPicture(game.page, `a flag placed after turning ${how}`,
      (image) => isFlagged(image, moved, hidden) || null);
    await tap(game, hidden);
    await framesLater(game.page, 5);
  }
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

test("the menu turned sideways stays on its view, every control on the screen", async () => {
  const game = await openGame(browser, { device: PHONE });
  const main = await waitForControls(game.page, "MainMenu", (list) => named(list, "SettingsButton"));
  await tapControl(game, named(main, "SettingsButton"));
  await waitForControls(game.page, "MainMenu", (list) => named(list, "MusicSlider"));
  await turnTo(game, LANDSCAPE_PHONE);
  const list = await waitForControls(game.page, "MainMenu", (shown) => named(shown, "MusicSlider"));
  for (const { name, rect } of list) {
    assert.ok(rect.y >= 0 && rect.y + rect.h <= 1170 && rect.x >= 0 && rect.x + rect.w <= 2532, `${name} at ${JSON.stringify(rect)}`);
    assert.ok(rect.h / 3 >= 44 - 0.01, `${name} is ${rect.h / 3} CSS px tall`);
  }
  const shot = await picture(game.page);
  assert.equal(shot.width, 2532);
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

test("the how-to turned sideways stays on its card", async () => {
  const game = await openGame(browser, { device: PHONE, keepHowTo: true });
  const first = await waitForControls(game.page, "HowToScreen", (list) => named(list, "NextButton"));
  assert.equal(named(first, "BackButton").disabled, true, "the first card has no way back");
  await tapControl(game, named(first, "NextButton"));
  await waitForControls(game.page, "HowToScreen", (list) => !named(list, "BackButton").disabled);
  await turnTo(game, LANDSCAPE_PHONE);
  // Sideways, the card's buttons stand in the landscape card, under its board and beside its lines.
  const list = await waitForControls(game.page, "HowToScreen", (shown) => named(shown, "NextButton")?.rect.y < 1170);
  assert.equal(named(list, "BackButton").disabled, false, "still past the first card");
  for (const { name, rect } of list) assert.ok(rect.h / 3 >= 44 - 0.01, `${name} is ${rect.h / 3} CSS px tall`);
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

// An on-screen keyboard narrows the page to wider than tall: that is no turn.
test("typing a code while the keyboard takes the page's height keeps the menu as it is", async () => {
  const game = await openGame(browser, { device: ANDROID, html: DEV_PAGE, args: ["--demo-endless"] });
  const list = await waitForControls(game.page, "MainMenu", (shown) => named(shown, "CodeField"));
  await tapControl(game, named(list, "CodeField"));
  await framesLater(game.page, 5);
  await game.page.keyboard.type("AB");
  await waitForControls(game.page, "MainMenu", (shown) => named(shown, "CodeField").text === "AB");
  await turnTo(game, { ...ANDROID, viewport: { width: 360, height: 300 } });
  const after = await waitForControls(game.page, "MainMenu", (shown) => named(shown, "CodeField"));
  // A menu built anew would have an empty field.
  assert.equal(named(after, "CodeField").text, "AB");
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

// A 12 x 12 board zoomed for a finger stays zoomed when the phone turns, round the same cells.
test("turning the phone keeps a zoomed board zoomed", async () => {
  const game = await openGame(browser, { device: PHONE, args: ["--puzzle=assets/data/puzzles/level_26_skyline.json"] });
  const list = await waitForControls(game.page, "Main", (shown) => named(shown, "ZoomButton"));
  await tapControl(game, named(list, "ZoomButton"));
  // Rows of finger-sized cells, fewer than the board's 12: a zoomed window may cut its columns' lines too short to find.
  const zoomed = (image) => {
    const rows = lines(image, COLOURS.gridLine, true);
    const cellCss = (rows[rows.length - 1] - rows[0]) / (rows.length - 1) / game.pixelRatio;
    return rows.length >= 4 && rows.length - 1 < 12 && cellCss >= 40 ? rows : null;
  };
  await waitForPicture(game.page, "the zoomed board", zoomed);
  for (const device of [LANDSCAPE_PHONE, PHONE]) {
    await turnTo(game, device);
    await waitForPicture(game.page, `the board still zoomed ${device === PHONE ? "upright" : "sideways"}`, zoomed);
  }
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

// Level 1's safe cells, from its rows.
const LEVEL_ONE_SAFE = ["#...#", ".....", ".....", "#####", "....."].flatMap((row, y) =>
  [...row].flatMap((mark, x) => (mark === "." ? [[x, y]] : [])));

const fingerSized = (list, how) => {
  for (const { name, rect } of list) {
    assert.ok(Math.min(rect.w, rect.h) / 3 >= 44 - 0.01, `${how}: ${name} is ${JSON.stringify(rect)}`);
  }
};

// A won play's panel and the restart's question turned either way: laid out
// for the new shape (the old one shrunk to it gave buttons of 25 CSS px),
// still up, every control a fingertip's size and on the screen.
test("a won play's result and the restart question stay up and finger-sized when the phone turns", async () => {
  const game = await openGame(browser, { device: PHONE, args: [LEVEL_ONE] });
  const board = await waitForPicture(game.page, "the board", boardOf);
  await tap(game, board.cell(1, 0));
  await framesLater(game.page, 5);
  const asking = await waitForControls(game.page, "Main", (list) => named(list, "RestartButton"));
  await tapControl(game, named(asking, "RestartButton"));
  await waitForControls(game.page, "Main", (list) => named(list, "ConfirmButton"));
  await turnTo(game, LANDSCAPE_PHONE);
  const sideways = await waitForControls(game.page, "Main", (list) => named(list, "ConfirmButton"));
  fingerSized(sideways, "asked, sideways");
  await tapControl(game, named(sideways, "CancelButton"));
  await waitForControls(game.page, "Main", (list) => !named(list, "ConfirmButton"));
  await turnTo(game, PHONE);

  const upright = await waitForPicture(game.page, "the board upright again", playedBoardOf);
  for (const [x, y] of LEVEL_ONE_SAFE) {
    await tap(game, upright.cell(x, y));
    await framesLater(game.page, 2);
  }
  await waitForControls(game.page, "Main", (list) => named(list, "NextButton"), 30000);
  for (const [how, device] of [["sideways", LANDSCAPE_PHONE], ["upright", PHONE]]) {
    await turnTo(game, device);
    const [w, h] = [device.viewport.width * 3, device.viewport.height * 3];
    const list = await waitForControls(game.page, "Main", (shown) => named(shown, "NextButton"));
    fingerSized(list, `won, turned ${how}`);
    for (const { name, rect } of list) {
      assert.ok(rect.x >= 0 && rect.y >= 0 && rect.x + rect.w <= w && rect.y + rect.h <= h, `${how}: ${name} on the screen`);
    }
  }
  assert.deepEqual(game.problems, []);
  await game.context.close();
});
