// Saving that no browser quirk breaks: a browser without IndexedDB, or one
// that refuses it, still plays and says so once; storage cleared under the
// open tab gets everything back on the next save; a failed write is tried
// again and, failing twice, told; two tabs never erase each other; a page
// being hidden writes at once. Headless pages are never hidden, so the tests
// send the page's events with its visibility overridden.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  DEV_PAGE, DESKTOP, LANDSCAPE_PHONE, LEVEL_ONE, PHONE, USER_FOLDER, click, framesLater, goTo, launchBrowser, loadGame, openGame,
  picture, saveFile, savedFile, shownScreen, storedFile, waitForFocus, waitForPicture, waitForStorage,
} from "./game_page.mjs";
import { COLOURS, boardOf, near, pixel } from "./picture.mjs";

const NOT_KEPT = "Progress cannot be kept in this browser";
const WRITE_FAILED = "Progress could not be saved in this browser";
const LEVEL_TWO = "--puzzle=assets/data/puzzles/level_02_heart.json";
const SLOT_ONE = "plays/level-level_01_sunset.json";
const SLOT_TWO = "plays/level-level_02_heart.json";
const NOTICE_COLOUR = [0xff, 0x9e, 0x3d];

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// Ways a browser keeps IndexedDB from the game, as init scripts.
const NO_STORAGE = [
  ["a browser without IndexedDB", PHONE, () => {
    Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true });
  }],
  ["IndexedDB that throws when opened", DESKTOP, () => {
    IDBFactory.prototype.open = () => { throw new DOMException("The operation is insecure.", "SecurityError"); };
  }],
  ["IndexedDB that refuses to open", DESKTOP, () => {
    IDBFactory.prototype.open = function () {
      const request = { error: new DOMException("refused", "UnknownError") };
      setTimeout(() => request.onerror?.({ target: request, preventDefault() {} }), 10);
      return request;
    };
  }],
];

// The notice's orange words in the lowest fifth of the canvas.
function noticeShown(image) {
  let count = 0;
  for (let y = Math.floor(image.height * 0.8); y < image.height; y += 2) {
    for (let x = 0; x < image.width; x += 2) {
      const distance = pixel(image, x, y).reduce((sum, value, i) => sum + Math.abs(value - NOTICE_COLOUR[i]), 0);
      if (distance < 60) ++count;
    }
  }
  return count > 20;
}

function noticeWords(page) {
  return page.evaluate(() => Module.glitchfieldStorageNotice ?? null);
}

async function waitForNotice(page, words) {
  await page.waitForFunction((expected) => Module.glitchfieldStorageNotice === expected, words);
  await waitForPicture(page, "the storage notice", (image) => noticeShown(image) || null);
}

// The safe cells of a shipped puzzle, read from the page's own copy.
function safeCells(page, puzzleSwitch) {
  return page.evaluate((path) => {
    const rows = JSON.parse(Module.FS.readFile(`/${path}`, { encoding: "utf8" })).rows;
    return rows.flatMap((row, y) => [...row].flatMap((cell, x) => (cell === "#" ? [] : [[x, y]])));
  }, puzzleSwitch.slice("--puzzle=".length));
}

// A board with cleared cells is not found again: a resumed play passes the board seen before.
async function clickCells(game, cells, board) {
  board ??= await waitForPicture(game.page, "the board", boardOf);
  for (const [x, y] of cells) await click(game, board.cell(x, y));
  return board;
}

// The cells show their colours of the picture, no longer the hidden cell's.
function showsCleared(board, cells) {
  return (image) => cells.every(([x, y]) => !near(pixel(image, board.cell(x, y).x, board.cell(x, y).y),
    COLOURS.hiddenCell)) || null;
}

async function clearCells(game, cells, knownBoard) {
  const board = await clickCells(game, cells, knownBoard);
  await waitForPicture(game.page, "the cleared cells", showsCleared(board, cells));
  await waitForStorage(game.page);
  return board;
}

// Clears the safe cells of the play's puzzle not yet cleared; the won play saves its statistics.
async function win(game, puzzleSwitch, level, cleared, board) {
  const left = (await safeCells(game.page, puzzleSwitch))
    .filter(([x, y]) => !cleared.some(([cx, cy]) => cx === x && cy === y));
  await clickCells(game, left, board);
  await game.page.waitForFunction(([folder, file]) => {
    const path = `${folder}/stats.json`;
    return Module.FS.analyzePath(path).exists &&
      JSON.parse(Module.FS.readFile(path, { encoding: "utf8" })).levels?.[file] !== undefined;
  }, [USER_FOLDER, level]);
  await waitForStorage(game.page);
}

// Another tab of the game in the same context, so with the same storage.
async function openTab(game, address) {
  const page = await game.context.newPage();
  const tab = { context: game.context, page, problems: game.problems, pixelRatio: game.pixelRatio };
  page.on("pageerror", (error) => game.problems.push(`page: ${error.message}`));
  await goTo(tab, address);
  return tab;
}

async function storedJson(page, name) {
  const text = await storedFile(page, name);
  return text === null ? null : JSON.parse(text);
}

for (const [what, device, keepStorage] of NO_STORAGE) {
  test(`${what}: the game starts, plays and says once that progress is not kept`, async () => {
    const game = await openGame(browser, { device, beforeLoad: keepStorage });
    assert.equal(await shownScreen(game.page), "MainMenu");
    await waitForNotice(game.page, NOT_KEPT);

    // The game plays on: level 1 by the menu's path, a cleared cell, back to the menu.
    await game.page.evaluate(() => { Module.glitchfieldStorageNotice = undefined; });
    const play = await waitForFocus(game.page, "the menu");
    await click(game, play);
    const firstGroup = await waitForFocus(game.page, "the level groups", play);
    await click(game, firstGroup);
    await click(game, await waitForFocus(game.page, "the first group's puzzles", firstGroup));
    await game.page.waitForFunction(() => Module.glitchfieldShownScreen === "Main");
    await clearCells(game, [[1, 0]]);
    assert.ok(await savedFile(game.page, SLOT_ONE), "the play is saved in the page's memory");
    await game.page.keyboard.press("Escape");
    await game.page.waitForFunction(() => Module.glitchfieldShownScreen === "MainMenu");
    await framesLater(game.page);
    assert.equal(await noticeWords(game.page), null, "a second menu does not say it again");
    assert.equal(noticeShown(await picture(game.page)), false);
    assert.deepEqual(game.problems, []);
    await game.context.close();
  });
}

// Clearing the site's data closes the page's connection; another page
// deleting the database asks it to let go.
const CLEARINGS = [
  ["the browser clears the site's data", async (game) => {
    const session = await game.context.newCDPSession(game.page);
    const origin = new URL(game.url).origin;
    await session.send("Storage.clearDataForOrigin", { origin, storageTypes: "indexeddb" });
    const { databaseNames } = await session.send("IndexedDB.requestDatabaseNames", { securityOrigin: origin });
    assert.deepEqual(databaseNames, [], "the storage is empty");
    await session.detach();
  }],
  ["a page deletes the database", (game) => game.page.evaluate((folder) => new Promise((done, fail) => {
    const request = indexedDB.deleteDatabase(folder);
    request.onsuccess = done;
    request.onerror = () => fail(request.error);
    request.onblocked = () => fail(new Error("the game's tab held on to its database"));
  }), USER_FOLDER)],
];

for (const [what, clear] of CLEARINGS) {
  test(`storage cleared under the open tab (${what}): the next save writes back all the tab holds`, async () => {
    const game = await openGame(browser, { html: DEV_PAGE, args: [LEVEL_ONE] });
    const daily = `{"best_streak": 1, "finished": ["2027-01-03"]}`;
    await saveFile(game.page, "daily.json", daily);
    const board = await clearCells(game, [[0, 1]]);
    await clear(game);

    await clearCells(game, [[1, 1]], board);
    assert.equal((await storedJson(game.page, SLOT_ONE)).cells[1], "oo...", "the play is back with both clears");
    assert.equal(await storedFile(game.page, "daily.json"), daily, "so is what the tab wrote before");
    await game.page.keyboard.press("Escape");
    await game.page.waitForFunction(() => Module.glitchfieldShownScreen === "MainMenu");
    await framesLater(game.page);
    assert.equal(await noticeWords(game.page), null, "nothing went wrong that the player must hear");
    await loadGame(game, { reload: true });
    assert.equal((await storedJson(game.page, "stats.json")).lifetime_cleared, 2);
    assert.deepEqual(game.problems, []);
    await game.context.close();
  });
}

// A write fails `failures` times: the page opens its database again for a
// second try, and only a second failure reaches the player.
const FAILING_WRITES = [
  { failures: 1, notice: null },
  { failures: 2, notice: WRITE_FAILED },
];

for (const { failures, notice } of FAILING_WRITES) {
  test(`a write that fails ${failures} time(s) is tried again over a reopened database`, async () => {
    const game = await openGame(browser, { html: DEV_PAGE, args: ["--demo-settings"] });
    await game.page.evaluate((times) => {
      window.opens = 0;
      const open = IDBFactory.prototype.open;
      IDBFactory.prototype.open = function (...args) {
        ++window.opens;
        return open.apply(this, args);
      };
      const transaction = IDBDatabase.prototype.transaction;
      window.failuresLeft = times;
      IDBDatabase.prototype.transaction = function (stores, mode) {
        if (mode === "readwrite" && window.failuresLeft-- > 0) throw new DOMException("full", "QuotaExceededError");
        return transaction.call(this, stores, mode);
      };
    }, failures);
    // On the settings view the focus starts on the music slider: this lowers the volume and saves.
    await game.page.keyboard.press("ArrowLeft");
    await game.page.waitForFunction(() => window.failuresLeft <= 0);
    await waitForStorage(game.page);
    assert.ok(await game.page.evaluate(() => window.opens) >= 1, "the database was opened again");
    const stored = await storedJson(game.page, "settings.json");
    if (notice) {
      assert.equal(stored, null, "the write never reached the storage");
    } else {
      assert.ok(stored.music_volume < 0.8, "the second try stored the lowered volume");
    }
    await game.page.keyboard.press("Escape");
    if (notice) {
      await waitForNotice(game.page, notice);
    } else {
      await framesLater(game.page);
      assert.equal(await noticeWords(game.page), null);
    }
    assert.deepEqual(game.problems, []);
    await game.context.close();
  });
}

test("two tabs never erase each other's plays, wins and cells, also writing at the same moment", async () => {
  const one = await openGame(browser, { html: DEV_PAGE, args: [LEVEL_ONE] });
  const two = await openTab(one, { html: DEV_PAGE, args: [LEVEL_TWO] });
  // Both have read the storage before either writes.
  const boardOne = await clearCells(one, [[1, 0]]);
  const boardTwo = await clearCells(two, [[0, 0]]);
  assert.ok(await storedFile(one.page, SLOT_ONE), "the first tab's play is kept");
  assert.ok(await storedFile(one.page, SLOT_TWO), "beside the second tab's");

  await win(one, LEVEL_ONE, "level_01_sunset.json", [[1, 0]], boardOne);
  await win(two, LEVEL_TWO, "level_02_heart.json", [[0, 0]], boardTwo);
  const safeOne = (await safeCells(one.page, LEVEL_ONE)).length;
  const safeTwo = (await safeCells(two.page, LEVEL_TWO)).length;
  let stats = await storedJson(one.page, "stats.json");
  assert.deepEqual(Object.keys(stats.levels).sort(), ["level_01_sunset.json", "level_02_heart.json"]);
  // Each tab's play cleared every safe cell of its puzzle once.
  assert.equal(stats.lifetime_cleared, safeOne + safeTwo);

  // Saves of both tabs at once: the browser runs their read-merge-writes one after the other.
  const addCells = (game, cells) => game.page.evaluate(([folder, count]) => {
    const path = `${folder}/stats.json`;
    const stats = JSON.parse(Module.FS.readFile(path, { encoding: "utf8" }));
    stats.lifetime_cleared += count;
    Module.FS.writeFile(path, JSON.stringify(stats));
    Module.glitchfieldFlushStorage();
  }, [USER_FOLDER, cells]);
  for (let round = 0; round < 5; ++round) await Promise.all([addCells(one, 1), addCells(two, 10)]);
  await waitForStorage(one.page);
  await waitForStorage(two.page);
  stats = await storedJson(one.page, "stats.json");
  assert.equal(stats.lifetime_cleared, safeOne + safeTwo + 55);

  // A tab opened afterwards reads everything both wrote.
  const three = await openTab(one, { html: DEV_PAGE, args: ["--demo-select"] });
  assert.equal(JSON.parse(await savedFile(three.page, "stats.json")).lifetime_cleared, safeOne + safeTwo + 55);
  assert.deepEqual(one.problems, []);
  await one.context.close();
});

// What a closing tab sends: a page being hidden, then pagehide.
const HIDINGS = [
  ["visibilitychange to hidden", () => {
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    Object.defineProperty(document, "hidden", { value: true, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
    return Module.glitchfieldStorageBusy();
  }],
  ["pagehide", () => {
    window.dispatchEvent(new PageTransitionEvent("pagehide", { persisted: false }));
    return Module.glitchfieldStorageBusy();
  }],
];

for (const [what, hide] of HIDINGS) {
  test(`${what} writes the play's statistics and its slot at once, and a new tab takes the play up`, async () => {
    const game = await openGame(browser, { html: DEV_PAGE, args: [LEVEL_ONE] });
    const board = await clearCells(game, [[0, 1], [1, 1]]);
    assert.equal(await storedFile(game.page, "stats.json"), null, "a play in progress saves no statistics");
    const slotBefore = await storedJson(game.page, SLOT_ONE);
    await game.page.waitForTimeout(1100);

    assert.equal(await game.page.evaluate(hide), true, "the write starts while the event runs");
    await waitForStorage(game.page);
    assert.equal((await storedJson(game.page, "stats.json")).lifetime_cleared, 2);
    const slot = await storedJson(game.page, SLOT_ONE);
    assert.equal(slot.cells[1], "oo...");
    assert.ok(slot.seconds > slotBefore.seconds, "the slot was written again, with the time played");

    await game.page.close({ runBeforeUnload: false });
    const next = await openTab(game, { html: DEV_PAGE, args: [LEVEL_ONE] });
    await waitForPicture(next.page, "the restored cells", showsCleared(board, [[0, 1], [1, 1]]));
    assert.deepEqual(game.problems, []);
    await game.context.close();
  });
}

// Records as Emscripten's IDBFS wrote them: a database named by the folder,
// version 21, the store FILE_DATA with its timestamp index, a record per
// folder and per file with the file's bytes.
function writeIdbfsRecords(page, files) {
  return page.evaluate(([folder, entries]) => new Promise((done, fail) => {
    const opened = indexedDB.open(folder, 21);
    opened.onupgradeneeded = () => {
      opened.result.createObjectStore("FILE_DATA").createIndex("timestamp", "timestamp", { unique: false });
    };
    opened.onerror = () => fail(opened.error);
    opened.onsuccess = () => {
      const transaction = opened.result.transaction("FILE_DATA", "readwrite");
      const store = transaction.objectStore("FILE_DATA");
      const stamp = new Date(2026, 5, 1);
      store.put({ timestamp: stamp, mode: 16877 }, `${folder}/plays`);
      for (const [name, text] of entries) {
        store.put({ timestamp: stamp, mode: 33188, contents: new TextEncoder().encode(text) }, `${folder}/${name}`);
      }
      transaction.oncomplete = () => { opened.result.close(); done(); };
      transaction.onerror = () => fail(transaction.error);
    };
  }), [USER_FOLDER, files]);
}

test("progress an earlier build stored through IDBFS loads, and a save keeps its layout", async () => {
  // A real saved play to store, made by a game of its own.
  const maker = await openGame(browser, { html: DEV_PAGE, args: [LEVEL_ONE] });
  const board = await clearCells(maker, [[0, 1]]);
  const slot = await savedFile(maker.page, SLOT_ONE);
  await maker.context.close();

  const context = await browser.newContext(DESKTOP);
  const page = await context.newPage();
  const game = { context, page, problems: [], pixelRatio: 1 };
  page.on("pageerror", (error) => game.problems.push(`page: ${error.message}`));
  await page.goto(new URL("manifest.webmanifest", process.env.GLITCHFIELD_URL).href);
  const stats = `{"levels": {"level_01_sunset.json": 0}, "lifetime_cleared": 31}`;
  await writeIdbfsRecords(page, [["stats.json", stats], ["how_to.json", `{"seen": true}`], [SLOT_ONE, slot]]);

  await goTo(game, {});
  assert.equal(await shownScreen(page), "MainMenu", "no how-to: the player has been here");
  assert.equal(await savedFile(page, "stats.json"), stats);
  assert.equal(await savedFile(page, SLOT_ONE), slot);

  await goTo(game, { html: DEV_PAGE, args: [LEVEL_ONE] });
  await waitForPicture(page, "the stored play's clear", showsCleared(board, [[0, 1]]));
  await clearCells(game, [[1, 1]], board);
  const record = await page.evaluate(([folder, name]) => new Promise((done) => {
    const opened = indexedDB.open(folder);
    opened.onsuccess = () => {
      const read = opened.result.transaction("FILE_DATA").objectStore("FILE_DATA").get(`${folder}/${name}`);
      read.onsuccess = () => {
        opened.result.close();
        const value = read.result;
        done({
          stamped: value.timestamp instanceof Date, mode: value.mode, bytes: value.contents instanceof Uint8Array,
        });
      };
    };
  }), [USER_FOLDER, SLOT_ONE]);
  assert.deepEqual(record, { stamped: true, mode: 33206, bytes: true }, "as IDBFS would read it back");
  assert.equal((await storedJson(page, SLOT_ONE)).cells[1], "oo...");
  assert.deepEqual(game.problems, []);
  await context.close();
});

// A phone turned a moment after the game started builds its menu anew: the notice goes on with it.
test("the notice stays on the main view when the phone turns either way", async () => {
  const [noStorage] = NO_STORAGE;
  const game = await openGame(browser, { device: PHONE, beforeLoad: noStorage[2] });
  await waitForNotice(game.page, NOT_KEPT);
  for (const device of [LANDSCAPE_PHONE, PHONE]) {
    await game.page.setViewportSize(device.viewport);
    const [w, h] = [device.viewport.width * 3, device.viewport.height * 3];
    await game.page.waitForFunction(([cw, ch]) => Module.canvas.width === cw && Module.canvas.height === ch, [w, h]);
    await framesLater(game.page, 5);
    await waitForPicture(game.page, `the notice ${device === PHONE ? "upright" : "sideways"}`,
      (image) => noticeShown(image) || null, 3000);
  }
  assert.deepEqual(game.problems, []);
  await game.context.close();
});
