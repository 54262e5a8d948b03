// A phone's own keyboard for the code field: a tap on the field gives a
// hidden text box of the page the focus, which calls up the system keyboard;
// what is typed there reaches the field, and the box lets go once the field
// is gone. A laptop's keys type into the game as before, with no box.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  DESKTOP, DEV_PAGE, PHONE, click, framesLater, launchBrowser, openGame, playLayout, shownScreen, tap, waitForFocus,
} from "./game_page.mjs";

// Seed 2027, 10 x 10, Hard (as in endless.test.mjs).
const CODE = "DS9ER-X6H8P";

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// The code field: the row below New puzzle, which has the focus when the
// Endless view opens. It shows its own focus, not the buttons' frame.
async function codeField(game) {
  const newPuzzle = await waitForFocus(game.page, "the Endless view with New puzzle focused");
  return { x: newPuzzle.left + 0.3 * newPuzzle.width, y: newPuzzle.bottom + 1.5 * newPuzzle.height };
}

function boxHasFocus(page) {
  return page.evaluate(() => document.activeElement?.id === "keyboard-box");
}

// A phone keyboard's deletion: no key event, only the box's text one shorter.
function deleteLikeAPhone(page) {
  return page.evaluate(() => {
    const box = document.getElementById("keyboard-box");
    box.value = box.value.slice(0, -1);
    box.dispatchEvent(new InputEvent("input", { inputType: "deleteContentBackward", bubbles: true }));
  });
}

test("on a phone a tap on the code field calls up the keyboard, whose typing plays the code", async () => {
  const game = await openGame(browser, { device: PHONE, html: DEV_PAGE, args: ["--mobile", "--demo-endless"] });
  const field = await codeField(game);
  assert.equal(await boxHasFocus(game.page), false, "no keyboard before a field has the focus");
  // Some phones call up their keyboard only for a focus given during the touch itself.
  await game.page.evaluate(() => document.addEventListener("touchend", () => {
    window.focusAtTouchEnd = document.activeElement?.id;
  }, { once: true }));
  await tap(game, field);
  await game.page.waitForFunction(() => window.focusAtTouchEnd !== undefined);
  assert.equal(await game.page.evaluate(() => window.focusAtTouchEnd), "keyboard-box");
  await framesLater(game.page);
  assert.ok(await boxHasFocus(game.page), "the field took the touch");

  // A phone keyboard types by input events alone, with no key presses.
  await game.page.keyboard.insertText(CODE.slice(0, -1) + "Z");
  await deleteLikeAPhone(game.page);
  // A keyboard with keys sends them too: the letter must come once, Enter submits.
  await game.page.keyboard.type(CODE.slice(-1));
  await game.page.keyboard.press("Enter");
  await game.page.waitForFunction(() => Module.glitchfieldShownScreen === "Main");
  const { board } = await playLayout(game.page);
  assert.equal(`${board.columns}x${board.rows}`, "10x10");
  assert.equal(await boxHasFocus(game.page), false, "the keyboard goes with the field");
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

test("on a laptop the code field takes the keys with no keyboard box", async () => {
  const game = await openGame(browser, { device: DESKTOP, html: DEV_PAGE, args: ["--demo-endless"] });
  await click(game, await codeField(game));
  await framesLater(game.page);
  assert.equal(await boxHasFocus(game.page), false);
  await game.page.keyboard.type(CODE);
  await game.page.keyboard.press("Enter");
  await game.page.waitForFunction(() => Module.glitchfieldShownScreen === "Main");
  assert.equal(await shownScreen(game.page), "Main");
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

// An input method's keys while it composes: the browser sends them as key
// presses marked isComposing, and they act on the composition alone.
function composeLikeAnInputMethod(page, steps) {
  return page.evaluate((steps) => {
    const box = document.getElementById("keyboard-box");
    const start = box.value;
    box.dispatchEvent(new CompositionEvent("compositionstart", { bubbles: true }));
    for (const step of steps) {
      if (step.key) {
        box.dispatchEvent(new KeyboardEvent("keydown", {
          key: step.key, keyCode: 229, isComposing: true, bubbles: true, cancelable: true,
        }));
        box.dispatchEvent(new KeyboardEvent("keyup", { key: step.key, isComposing: true, bubbles: true }));
      } else {
        box.value = start + step.composed;
        box.dispatchEvent(new InputEvent("input", { inputType: "insertCompositionText", isComposing: true, bubbles: true }));
      }
    }
    box.dispatchEvent(new CompositionEvent("compositionend", { bubbles: true }));
  }, steps);
}

test("on a phone an input method's Backspace and Enter while it composes edit the composition, not the field", async () => {
  const game = await openGame(browser, { device: PHONE, html: DEV_PAGE, args: ["--mobile", "--demo-endless"] });
  await tap(game, await codeField(game));
  await framesLater(game.page);
  assert.ok(await boxHasFocus(game.page), "the field took the touch");
  const menu = await shownScreen(game.page);
  await game.page.keyboard.insertText(CODE.slice(0, -2));
  // A letter composed and taken back, then the code's end composed and committed by Enter.
  await composeLikeAnInputMethod(game.page, [{ composed: "Q" }, { key: "Backspace" }, { composed: "" }]);
  await composeLikeAnInputMethod(game.page, [{ composed: CODE.slice(-2) }, { key: "Enter" }]);
  await framesLater(game.page);
  assert.equal(await shownScreen(game.page), menu, "the Enter that committed the composition plays nothing");
  await game.page.keyboard.press("Enter");
  await game.page.waitForFunction(() => Module.glitchfieldShownScreen === "Main");
  const { board } = await playLayout(game.page);
  assert.equal(`${board.columns}x${board.rows}`, "10x10");
  assert.deepEqual(game.problems, []);
  await game.context.close();
});
