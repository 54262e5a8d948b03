// Every control a finger can reach, on every view of the game, measured in
// CSS pixels on phones held upright and sideways: none under the 44 CSS px
// of a fingertip in its smaller side, none cut off by the screen's edge.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  ANDROID, DEV_PAGE, LANDSCAPE_PHONE, LEVEL_ONE, PHONE, canvasSize, launchBrowser, named, openGame, tap,
  tapControl, waitForControls, waitForPicture,
} from "./game_page.mjs";
import { boardOf } from "./picture.mjs";

const MIN_CSS_PX = 44;
// Layout places land on fractions of a canvas pixel.
const ROUNDING_CSS_PX = 0.01;

const PROFILES = [
  ["an iPhone", PHONE],
  ["a small Android phone", ANDROID],
  ["an iPhone held sideways", LANDSCAPE_PHONE],
];

const has = (...names) => (list) => names.every((name) => named(list, name));

// Level 1's first safe cell, as the phone tests play it.
async function clearOneCell(game) {
  const board = await waitForPicture(game.page, "the board", boardOf);
  await tap(game, board.cell(1, 0));
}

// Each view: how to reach it (page arguments, then taps), and its screen
// with the controls that say it is up.
const VIEWS = [
  { view: "the how-to", args: [], keepHowTo: true, screen: "HowToScreen", ready: has("NextButton", "SkipButton") },
  { view: "the main view", args: [], screen: "MainMenu", ready: has("StartButton", "HowToButton") },
  { view: "the level groups", args: ["--demo-select"], screen: "MainMenu", ready: has("Group1", "GroupBackButton") },
  { view: "a group's puzzles", args: ["--demo-group=1"], screen: "MainMenu", ready: has("Puzzle1", "BackButton") },
  { view: "the settings", args: ["--demo-settings"], screen: "MainMenu", ready: has("MusicSlider", "MusicMute") },
  { view: "endless boards", args: ["--demo-endless"], screen: "MainMenu", ready: has("CodeField", "WidthLess") },
  { view: "a play", args: [LEVEL_ONE], screen: "Main", ready: has("ClearButton", "MenuButton", "RestartButton") },
  { view: "a won play's result", args: [LEVEL_ONE, "--demo-win"], screen: "Main", ready: has("NextButton") },
  {
    view: "a lost play's result", args: [LEVEL_ONE, "--demo-fail"], screen: "Main",
    ready: has("BoardButton", "MenuButton"),
  },
  {
    view: "the restart question", args: [LEVEL_ONE], screen: "Main", ready: has("ConfirmButton", "CancelButton"),
    async reach(game) {
      await clearOneCell(game);
      const list = await waitForControls(game.page, "Main", has("RestartButton"));
      await tapControl(game, named(list, "RestartButton"));
    },
  },
  {
    view: "the main view with a play to continue", args: [LEVEL_ONE], screen: "MainMenu",
    ready: has("ContinueButton"),
    async reach(game) {
      await clearOneCell(game);
      const list = await waitForControls(game.page, "Main", has("MenuButton"));
      await tapControl(game, named(list, "MenuButton"));
    },
  },
  {
    view: "a puzzle that does not load", args: ["--puzzle=assets/data/puzzles/no_such_level.json"], screen: "Main",
    ready: has("ErrorMenuButton"),
  },
];

// What is wrong with one control, or null.
function fault(control, canvas, ratio) {
  const { rect, shown } = control;
  const smaller = Math.min(rect.w, rect.h) / ratio;
  if (smaller < MIN_CSS_PX - ROUNDING_CSS_PX) return `${smaller.toFixed(1)} CSS px`;
  const inside = shown.x >= -0.5 && shown.y >= -0.5 && shown.x + shown.w <= canvas[0] + 0.5 &&
    shown.y + shown.h <= canvas[1] + 0.5;
  if (!inside) return `off the screen at ${JSON.stringify(shown)}`;
  // Only a scrolled list's entries may be partly out of sight.
  const whole = Math.abs(shown.h - rect.h) < 0.5 && Math.abs(shown.w - rect.w) < 0.5;
  if (!whole && !/^Puzzle\d+$/.test(control.name)) return `cut to ${JSON.stringify(shown)}`;
  return null;
}

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

for (const [profile, device] of PROFILES) {
  test(`every control of every view is a fingertip's size on ${profile}`, async () => {
    const faults = [];
    for (const { view, args, keepHowTo = false, screen, ready, reach } of VIEWS) {
      const game = await openGame(browser, { device, html: DEV_PAGE, args, keepHowTo });
      if (reach) await reach(game);
      const list = await waitForControls(game.page, screen, ready);
      const canvas = await canvasSize(game.page);
      for (const control of list) {
        const wrong = fault(control, canvas, game.pixelRatio);
        if (wrong) faults.push(`${view}: ${control.kind} ${control.name} "${control.text}": ${wrong}`);
      }
      assert.deepEqual(game.problems.filter((line) => !line.includes("no_such_level")), [], view);
      await game.context.close();
    }
    assert.deepEqual(faults, []);
  });
}
