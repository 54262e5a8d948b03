// A 12 x 12 board on a phone, whose fitted cells are too small for a
// fingertip: the zoom button, a pinch and a two-finger drag make it
// playable, with cells and clue digits of a touchable and readable size.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  PHONE, cssPoint, framesLater, launchBrowser, openGame, picture, tap, touchGesture, waitForPicture,
} from "./game_page.mjs";
import { COLOURS, boardOf, boxOf, isFlagged, near, pixel } from "./picture.mjs";

// Skyline: its top-left corner is clear of mines at (1, 0), (1, 1) and row 2's first three cells;
// its first column's clue is decimal.
const SKYLINE = "--puzzle=assets/data/puzzles/level_26_skyline.json";
const BUTTON_BORDER = [0x0a, 0x79, 0x90];
const MIN_CELL_CSS = 40;
const MIN_DIGIT_CSS = 11;

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

const cellCss = (game, board) => (board.right - board.left) / board.columns / game.pixelRatio;

// The zoom button stands above and left of the cells, in the clues' corner or just above the column clues.
function zoomButton(image, board, pixelRatio) {
  const region = { left: 0, top: board.top - 100 * pixelRatio, right: board.left - 4, bottom: board.top - 4 };
  const box = boxOf(image, BUTTON_BORDER, 8, region);
  return box && box.right - box.left > 20 && box.bottom - box.top > 20 ? box : null;
}

// The height of the lowest clue digit above a column, in device pixels: the rows of
// clue-coloured pixels in the column's middle, from just above the cells upwards.
function digitHeight(image, board, column) {
  const cell = (board.right - board.left) / board.columns;
  const x0 = board.left + column * cell + cell * 0.2, x1 = board.left + (column + 1) * cell - cell * 0.2;
  const inked = (y) => {
    for (let x = Math.round(x0); x <= x1; ++x) if (near(pixel(image, x, y), COLOURS.gridLine, 40)) return true;
    return false;
  };
  let y = Math.round(board.top - 6);
  while (y > 0 && !inked(y)) --y;
  const bottom = y;
  while (y > 0 && inked(y)) --y;
  return bottom - y;
}

// Where a cleared cell of the picture's colours shows: a fill no covered cell has.
function isCleared(image, point) {
  const rgb = pixel(image, point.x, point.y);
  return !near(rgb, COLOURS.hiddenCell, 16) && !near(rgb, COLOURS.gridLine, 40);
}

// A finger held past the long press on a point in device pixels.
async function longPress(game, point) {
  const session = await game.context.newCDPSession(game.page);
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ ...cssPoint(game, point), id: 1 }] });
  await game.page.waitForTimeout(700);
  await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await session.detach();
}

// Two fingers moving from `from` by `by`, `spread` apart at the start and `spreadTo` at the end, in CSS pixels.
async function twoFingers(game, from, { by = { x: 0, y: 0 }, spread = 60, spreadTo = spread, steps = 10 }) {
  await touchGesture(game, (t) => {
    const half = (spread + (spreadTo - spread) * t) / 2;
    const x = from.x + by.x * t, y = from.y + by.y * t;
    return [{ x: x - half, y, id: 1 }, { x: x + half, y, id: 2 }];
  }, steps);
  await framesLater(game.page);
}

async function fittedSkyline() {
  const game = await openGame(browser, { device: PHONE, args: [SKYLINE] });
  const board = await waitForPicture(game.page, "the board", boardOf);
  assert.equal(`${board.columns}x${board.rows}`, "12x12");
  assert.ok(cellCss(game, board) < MIN_CELL_CSS, `fitted cells are ${cellCss(game, board)} CSS px`);
  return { game, board };
}

// The zoomed board: fewer columns shown, each at least MIN_CELL_CSS.
const zoomedBoard = (game) => (image) => {
  const board = boardOf(image);
  return board && board.columns < 12 && cellCss(game, board) >= MIN_CELL_CSS ? board : null;
};

test("the zoom button zooms a 12 x 12 board to cells a finger can take and back", async () => {
  const { game, board } = await fittedSkyline();
  const fitted = await picture(game.page);
  const button = zoomButton(fitted, board, game.pixelRatio);
  assert.ok(button, "the zoom button shows beside the small cells");
  const side = Math.min(button.right - button.left + 1, button.bottom - button.top + 1) / game.pixelRatio;
  assert.ok(side >= 44, `the zoom button is ${side} CSS px`);
  // Before any zoom, the first column's lowest digit is small.
  const fittedDigit = digitHeight(fitted, board, 0) / game.pixelRatio;
  assert.ok(fittedDigit < MIN_DIGIT_CSS, `fitted digits are ${fittedDigit} CSS px`);

  await tap(game, button);
  const zoomed = await waitForPicture(game.page, "the zoomed board", zoomedBoard(game));
  const image = await picture(game.page);
  // The cursor's cell, (0, 0), is shown: the window stands at the board's top-left, its clues pinned beside it.
  const digit = digitHeight(image, zoomed, 0) / game.pixelRatio;
  assert.ok(digit >= MIN_DIGIT_CSS, `zoomed clue digits are ${digit} CSS px tall`);
  assert.ok(zoomed.rows >= 6 && zoomed.columns >= 4, `${zoomed.columns}x${zoomed.rows} cells shown`);

  // A tap still clears the cell under it, and a long press flags another.
  const safe = zoomed.cell(1, 0);
  await tap(game, safe);
  await waitForPicture(game.page, "the cleared cell", (shot) => isCleared(shot, safe) || null);
  const mine = zoomed.cell(0, 0);
  await longPress(game, mine);
  await waitForPicture(game.page, "the flag", (shot) => isFlagged(shot, zoomed, mine) || null);

  // The button, lit now, shows the whole board again.
  const again = boxOf(await picture(game.page), COLOURS.modeOn, 6, { left: 0, top: 0, right: zoomed.left - 4, bottom: zoomed.top - 4 });
  assert.ok(again, "the zoom button is lit in the clues' corner");
  await tap(game, again);
  const whole = await waitForPicture(game.page, "the whole board", (shot) => {
    const found = boardOf(shot);
    return found && found.columns === 12 ? found : null;
  });
  assert.deepEqual([whole.left, whole.top, whole.right, whole.bottom], [board.left, board.top, board.right, board.bottom]);
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

test("two fingers pinch the board larger round their middle and drag it", async () => {
  const { game, board } = await fittedSkyline();
  // A flag to follow, in the board's middle, where neither edge holds the zoom back.
  const marked = board.cell(6, 6);
  await longPress(game, marked);
  const region = { left: 0, top: board.top - 400, right: 1169, bottom: board.bottom + 400 };
  const flag = await waitForPicture(game.page, "the flag", (shot) => boxOf(shot, COLOURS.flag, 16, region));

  await twoFingers(game, cssPoint(game, flag), { spread: 40, spreadTo: 160 });
  const zoomed = await waitForPicture(game.page, "the pinched board", zoomedBoard(game));
  const cell = (zoomed.right - zoomed.left) / zoomed.columns;
  const pinched = boxOf(await picture(game.page), COLOURS.flag, 16, region);
  // The cell under the fingers' middle stays under it.
  assert.ok(Math.abs(pinched.x - flag.x) < cell / 2 && Math.abs(pinched.y - flag.y) < cell / 2,
    `the flag went from ${flag.x},${flag.y} to ${pinched.x},${pinched.y}`);

  // Dragged by two fingers, the board follows them and keeps its zoom.
  const by = { x: -40, y: 30 };
  await twoFingers(game, { x: 200, y: 450 }, { by });
  const dragged = boxOf(await picture(game.page), COLOURS.flag, 16, region);
  const moved = { x: (dragged.x - pinched.x) / game.pixelRatio, y: (dragged.y - pinched.y) / game.pixelRatio };
  assert.ok(Math.abs(moved.x - by.x) < 3 && Math.abs(moved.y - by.y) < 3, `the flag moved by ${moved.x},${moved.y}`);
  const after = boardOf(await picture(game.page));
  assert.ok(cellCss(game, after) >= MIN_CELL_CSS, "the drag kept the zoom");

  // Fingers coming together zoom back out to the whole board.
  await twoFingers(game, { x: 195, y: 450 }, { spread: 240, spreadTo: 40 });
  await waitForPicture(game.page, "the whole board", (shot) => boardOf(shot)?.columns === 12 || null);
  assert.deepEqual(game.problems, []);
  await game.context.close();
});
