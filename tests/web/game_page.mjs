// Opens the web build in Debian's headless Chromium and reads its canvas back
// as pixels. The runner (scripts/test_web.sh) serves build-web/ and passes
// its address in GLITCHFIELD_URL.
import { accessSync, constants } from "node:fs";
import { delimiter, join } from "node:path";
import { chromium } from "playwright-core";
import { decodePng } from "./png.mjs";
import { COLOURS, boardOf, boxOf, drawn } from "./picture.mjs";

export const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
  userAgent:
    "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) " +
    "Chrome/120.0.0.0 Mobile Safari/537.36",
};
export const DESKTOP = { viewport: { width: 1280, height: 720 } };
export const LEVEL_ONE = "--puzzle=assets/data/puzzles/level_01_sunset.json";
// The shipped page takes from its query string only the switches a shared
// link may carry; the developer page, which the test build adds beside it
// (scripts/build_web.sh --dev-switches), takes every switch.
export const SHIPPED_PAGE = "index.html";
export const DEV_PAGE = "dev.html";
export const USER_FOLDER = "/home/web_user/.local/share/glitchfield";

function gameUrl() {
  const url = process.env.GLITCHFIELD_URL;
  if (!url) throw new Error("GLITCHFIELD_URL is not set: run the tests through scripts/test_web.sh");
  return url;
}

function chromiumOnPath() {
  for (const folder of (process.env.PATH || "").split(delimiter)) {
    const candidate = join(folder, "chromium");
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  throw new Error("chromium is not on PATH (scripts/setup_web.sh installs it)");
}

function browserArgs(extraArgs) {
  const args = [
    "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", ...extraArgs,
  ];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return args;
}

export async function launchBrowser(extraArgs = []) {
  return chromium.launch({ executablePath: chromiumOnPath(), args: browserArgs(extraArgs) });
}

// The game's page in a fresh context (its own empty storage). `problems`
// collects console errors and uncaught page errors. `safeArea` gives the
// display's insets in CSS pixels ({ top, bottom, ... }), as a notch would.
// `html`, `args` and `rawQuery` choose the address, as for goTo(). A fresh
// storage is a new player's, whom the how-to meets first: it is skipped, as
// a player would, unless `keepHowTo`.
export async function openGame(browser, { device = DESKTOP, beforeLoad, safeArea, keepHowTo = false, ...address } = {}) {
  const context = await browser.newContext(device);
  const page = await context.newPage();
  if (safeArea) {
    const session = await context.newCDPSession(page);
    await session.send("Emulation.setSafeAreaInsetsOverride", { insets: safeArea });
  }
  const problems = [];
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console: ${message.text()}`);
  });
  page.on("pageerror", (error) => problems.push(`page: ${error.message}`));
  if (beforeLoad) await page.addInitScript(beforeLoad);
  const game = { context, page, problems, pixelRatio: device.deviceScaleFactor || 1 };
  await goTo(game, address);
  if (!keepHowTo) await skipHowTo(game);
  return game;
}

// The name of the screen the game drew last, once it has drawn one.
export async function shownScreen(page) {
  await page.waitForFunction(() => Module.glitchfieldShownScreen !== undefined);
  return page.evaluate(() => Module.glitchfieldShownScreen);
}

// Escape on the how-to, if it is up; the menu follows and the storage keeps the how-to as seen.
export async function skipHowTo(game) {
  if ((await shownScreen(game.page)) !== "HowToScreen") return;
  await game.page.keyboard.press("Escape");
  await game.page.waitForFunction(() => Module.glitchfieldShownScreen === "MainMenu");
  await waitForStorage(game.page);
}

// Opens the page `html` (the shipped one unless given) in the game's context,
// whose storage it keeps. `rawQuery` replaces the encoded `args` with a query
// string as typed.
export async function goTo(game, { html = SHIPPED_PAGE, args = [], rawQuery } = {}) {
  game.url = new URL(html, gameUrl()).href;
  game.query = rawQuery ?? args.map(encodeURIComponent).join("&");
  await loadGame(game);
}

export async function loadGame(game, { reload = false } = {}) {
  if (reload) await game.page.reload();
  else await game.page.goto(game.url + (game.query ? `?${game.query}` : ""));
  await game.page.waitForFunction(() => window.glitchfieldReady === true);
  // The loading screen fades out above the canvas.
  await game.page.waitForFunction(() => getComputedStyle(document.getElementById("loading")).opacity === "0");
}

export async function picture(page) {
  return decodePng(await page.screenshot());
}

// Takes screenshots until `find` returns something other than null or
// undefined, and returns that.
export async function waitForPicture(page, what, find, timeoutMs = 15000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const found = find(await picture(page));
    if (found !== null && found !== undefined) return found;
    if (Date.now() > deadline) throw new Error(`the canvas never showed ${what}`);
    await page.waitForTimeout(100);
  }
}

// The menu's focused button, once it stands somewhere other than `awayFrom`
// (the focused button of the view before).
export function waitForFocus(page, what, awayFrom = null) {
  return waitForPicture(page, what, (image) => {
    const box = boxOf(image, COLOURS.focus);
    return box && (!awayFrom || Math.abs(box.y - awayFrom.y) > 4) ? box : null;
  });
}

// The board of the play screen and its layout, told by where the mode
// buttons stand: below the board in portrait.
export async function playLayout(page) {
  const board = await waitForPicture(page, "the board", boardOf);
  const clearMode = boxOf(await waitForPicture(page, "the play screen", drawn), COLOURS.modeOn, 6);
  return { board, layout: clearMode.top > board.bottom ? "portrait" : "landscape" };
}

export function canvasSize(page) {
  return page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
}

export async function savedFile(page, name) {
  return page.evaluate(([folder, file]) => {
    const path = `${folder}/${file}`;
    return Module.FS.analyzePath(path).exists ? Module.FS.readFile(path, { encoding: "utf8" }) : null;
  }, [USER_FOLDER, name]);
}

// A file of the per-user folder as the browser's storage holds it (IndexedDB,
// where a reload reads it from), or null: not the page's copy in memory.
export async function storedFile(page, name) {
  return page.evaluate(([folder, file]) => new Promise((done, fail) => {
    const opened = indexedDB.open(folder);
    opened.onerror = () => fail(opened.error);
    opened.onsuccess = () => {
      const read = opened.result.transaction("FILE_DATA").objectStore("FILE_DATA").get(`${folder}/${file}`);
      read.onerror = () => fail(read.error);
      read.onsuccess = () => {
        opened.result.close();
        done(read.result?.contents ? new TextDecoder().decode(read.result.contents) : null);
      };
    };
  }), [USER_FOLDER, name]);
}

// Puts a file into the per-user folder and on into the browser's storage,
// as the game's own saves do.
export async function saveFile(page, name, text) {
  await page.evaluate(([folder, file, contents]) => {
    Module.FS.writeFile(`${folder}/${file}`, contents);
    Module.glitchfieldFlushStorage();
  }, [USER_FOLDER, name, text]);
  await waitForStorage(page);
}

export async function waitForStorage(page) {
  await page.waitForFunction(() => !Module.glitchfieldStorageBusy());
}

// Resolves once the page has drawn `count` more frames: input given before
// has reached the game.
export function framesLater(page, count = 3) {
  return page.evaluate((left) => new Promise((done) => {
    const step = () => (--left <= 0 ? done() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
}

// Screenshot pixels are device pixels; the page takes CSS pixels.
export function cssPoint(game, point) {
  return { x: point.x / game.pixelRatio, y: point.y / game.pixelRatio };
}

export async function click(game, point) {
  const at = cssPoint(game, point);
  await game.page.mouse.click(at.x, at.y);
}

export async function tap(game, point) {
  const at = cssPoint(game, point);
  await game.page.touchscreen.tap(at.x, at.y);
}

// Fingers moving through the browser's own touch input (real touchstart,
// touchmove and touchend events): `fingersAt(t)` gives their touch points in
// CSS pixels for t from 0 to 1, reached in `steps` moves about a frame apart.
export async function touchGesture(game, fingersAt, steps) {
  const session = await game.context.newCDPSession(game.page);
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingersAt(0) });
  for (let i = 1; i <= steps; ++i) {
    await session.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingersAt(i / steps) });
    await game.page.waitForTimeout(16);
  }
  await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await session.detach();
}

// A finger moving in a straight line, in screenshot pixels.
export async function swipe(game, from, to, steps = 12) {
  await touchGesture(game, (t) => {
    const at = cssPoint(game, { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t });
    return [{ x: at.x, y: at.y, id: 1 }];
  }, steps);
}

// Two fingers moving apart, as to zoom in, in CSS pixels.
export async function pinchOut(game, centre, distance) {
  const session = await game.context.newCDPSession(game.page);
  const fingers = (spread) => [
    { x: centre.x - spread, y: centre.y, id: 1 },
    { x: centre.x + spread, y: centre.y, id: 2 },
  ];
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers(20) });
  for (let spread = 20; spread <= distance; spread += 20) {
    await session.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingers(spread) });
  }
  await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await session.detach();
}

// A browser whose one context keeps its profile in `folder`: unlike the
// contexts of launchBrowser it is no incognito window, which Chromium needs
// before it lets a page be installed as an app.
export async function launchWithProfile(folder, device = DESKTOP) {
  return chromium.launchPersistentContext(folder,
    { executablePath: chromiumOnPath(), args: browserArgs([]), ...device });
}

// A small Android phone and an iPhone held sideways.
export const ANDROID = {
  viewport: { width: 360, height: 640 },
  deviceScaleFactor: 2,
  isMobile: true,
  hasTouch: true,
  userAgent:
    "Mozilla/5.0 (Linux; Android 13; SM-A135F) AppleWebKit/537.36 (KHTML, like Gecko) " +
    "Chrome/120.0.0.0 Mobile Safari/537.36",
};
export const LANDSCAPE_PHONE = { ...PHONE, viewport: { width: 844, height: 390 } };

// The controls of the screen on the canvas as the game lists them: kind,
// name, text, disabled, and `rect` and `shown` (what clipping leaves) in
// canvas pixels.
export function controls(page) {
  return page.evaluate(() => Module.glitchfieldControls());
}

// The controls of `screen` once `ready` accepts them.
export async function waitForControls(page, screen, ready = (list) => list.length > 0, timeoutMs = 15000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const shown = await page.evaluate(() => Module.glitchfieldShownScreen);
    const list = shown === screen ? await controls(page) : [];
    if (shown === screen && ready(list)) return list;
    if (Date.now() > deadline) {
      throw new Error(`${screen} never showed the controls waited for (${shown}: ${list.map((c) => c.name)})`);
    }
    await page.waitForTimeout(100);
  }
}

export function named(list, name) {
  return list.find((control) => control.name === name);
}

// Taps the middle of a listed control.
export function tapControl(game, control) {
  const { x, y, w, h } = control.shown;
  return tap(game, { x: x + w / 2, y: y + h / 2 });
}
