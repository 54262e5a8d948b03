// The page's clipboard for the game (web/clipboard.js): a copy lands on the
// browser's clipboard, also where the asynchronous clipboard refuses, and a
// paste, by the keys or otherwise, waits for the game, which takes it on its
// next frame; a flood of pastes stays bounded.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { framesLater, launchBrowser, openGame } from "./game_page.mjs";

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

async function gameWithClipboard() {
  const game = await openGame(browser);
  await game.context.grantPermissions(["clipboard-read", "clipboard-write"]);
  await game.page.bringToFront();
  return game;
}

const clipboard = (page) => page.evaluate(() => navigator.clipboard.readText());

test("a copy lands on the browser's clipboard, through the hidden text area where writeText refuses", async () => {
  const game = await gameWithClipboard();
  assert.equal(await game.page.evaluate(() => Module.glitchfieldCopyText("K7Q2M-9XDA3")), true);
  await game.page.waitForFunction(async () => (await navigator.clipboard.readText()) === "K7Q2M-9XDA3");

  await game.page.evaluate(() => {
    navigator.clipboard.writeText = () => Promise.reject(new Error("not allowed"));
  });
  assert.equal(await game.page.evaluate(() => Module.glitchfieldCopyText("Glitchfield daily: 3 fails")), true);
  await game.page.waitForFunction(async () => (await navigator.clipboard.readText()) === "Glitchfield daily: 3 fails");
  assert.equal(await game.page.evaluate(() => document.querySelectorAll("textarea").length), 0);
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

test("the paste keys reach the page's paste, and the game takes what it brought", async () => {
  const game = await gameWithClipboard();
  await game.page.evaluate(() => navigator.clipboard.writeText("k7q2m-9xda3"));
  assert.equal(await clipboard(game.page), "k7q2m-9xda3");
  await game.page.evaluate(() => {
    window.pasted = [];
    window.addEventListener("paste", (event) => window.pasted.push(event.clipboardData.getData("text/plain")));
  });
  await game.page.keyboard.press("Control+V");
  await game.page.keyboard.press("Shift+Insert");
  await game.page.waitForFunction(() => window.pasted.length === 2);
  assert.deepEqual(await game.page.evaluate(() => window.pasted), ["k7q2m-9xda3", "k7q2m-9xda3"]);
  await framesLater(game.page);
  assert.equal(await game.page.evaluate(() => Module.glitchfieldPastes.length), 0, "the game's frames took them");
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

test("pastes that come faster than frames wait only a few at a time, each cut short", async () => {
  const game = await gameWithClipboard();
  const waiting = await game.page.evaluate(() => {
    for (let i = 0; i < 10; ++i) {
      const data = new DataTransfer();
      data.setData("text/plain", `${i}`.repeat(5000));
      document.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data }));
    }
    return Module.glitchfieldPastes.map((bytes) => new TextDecoder().decode(bytes));
  });
  assert.deepEqual(waiting.map((text) => text[0]), ["6", "7", "8", "9"]);
  assert.ok(waiting.every((text) => text.length === 1024));
  await game.context.close();
});
