// What the page tells assistive technology, and the looks a new player gets
// when the system asks for reduced motion.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  DESKTOP, DEV_PAGE, USER_FOLDER, goTo, launchBrowser, openGame, picture, storedFile, waitForPicture, waitForStorage,
} from "./game_page.mjs";
import { COLOURS, boxOf } from "./picture.mjs";

const CHECK_MARK = [0xff, 0x00, 0xaa];

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// The accessibility tree's nodes that assistive technology is given, as "role: name".
async function accessibleNodes(game) {
  const session = await game.context.newCDPSession(game.page);
  const { nodes } = await session.send("Accessibility.getFullAXTree");
  await session.detach();
  return nodes.filter((node) => !node.ignored).map((node) => `${node.role?.value}: ${node.name?.value ?? ""}`);
}

test("the canvas is named for assistive technology, and the loading heading leaves once the game runs", async () => {
  const context = await browser.newContext(DESKTOP);
  const page = await context.newPage();
  const game = { context, page, problems: [], pixelRatio: 1 };
  // The game's code is held back, so the loading screen stays up until it is let go.
  let release;
  const held = new Promise((done) => { release = done; });
  await context.route("**/*.wasm", async (route) => { await held; await route.continue(); });
  const loaded = goTo(game);
  await page.waitForSelector("#loading h1");
  const loading = await accessibleNodes(game);
  assert.ok(loading.includes("heading: GLITCHFIELD"), `while loading: ${loading.join(", ")}`);

  release();
  await loaded;
  const running = await accessibleNodes(game);
  assert.ok(running.includes("application: Glitchfield game"), `running: ${running.join(", ")}`);
  assert.ok(!running.some((node) => node.startsWith("heading")), `running: ${running.join(", ")}`);
  await context.close();
});

// Pixels of the check marks in the settings' column of check boxes, which
// stands above and left of the chosen text size.
function checkMarkPixels(image, textSize) {
  let count = 0;
  for (let y = Math.max(0, textSize.top - 180); y < textSize.top; ++y) {
    for (let x = Math.max(0, textSize.left - 130); x < textSize.left - 80; ++x) {
      const at = (y * image.width + x) * 4;
      if (CHECK_MARK.every((channel, i) => Math.abs(image.rgba[at + i] - channel) <= 40)) ++count;
    }
  }
  return count;
}

// A new player's settings view, and the settings the game stores once the volume is changed.
async function newPlayersSettings(reducedMotion) {
  const game = await openGame(browser, { device: { ...DESKTOP, reducedMotion }, html: DEV_PAGE, args: ["--demo-settings"] });
  const textSize = await waitForPicture(game.page, "the chosen text size", (image) => boxOf(image, COLOURS.modeOn, 6));
  const marks = checkMarkPixels(await picture(game.page), textSize);
  await game.page.keyboard.press("ArrowLeft");
  await game.page.waitForFunction((folder) => Module.FS.analyzePath(`${folder}/settings.json`).exists, USER_FOLDER);
  await waitForStorage(game.page);
  const stored = JSON.parse(await storedFile(game.page, "settings.json"));
  assert.deepEqual(game.problems, []);
  await game.context.close();
  return { marks, stored };
}

test("a new player whose system asks for reduced motion starts with reduce motion and reduce flashes", async () => {
  const calm = await newPlayersSettings("reduce");
  const usual = await newPlayersSettings("no-preference");
  assert.equal(calm.stored.reduce_motion, true);
  assert.equal(calm.stored.reduce_flashes, true);
  assert.equal(usual.stored.reduce_motion, false);
  assert.equal(usual.stored.reduce_flashes, false);
  // Mark finished clues is on for both; the two switches add two more marks.
  assert.ok(usual.marks > 50 && calm.marks > 2.5 * usual.marks, `check marks: ${calm.marks} and ${usual.marks} pixels`);
});
