// Offline play: after one load the service worker's copy starts and plays
// the game with the network off, on both pages and with their switches; a
// new version comes in whole on the next online start, a half-copied one not
// at all; the home-screen app opens full screen from the copy; and where no
// worker may run, the game loads from the network as before.
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, test } from "node:test";
import {
  DEV_PAGE, LEVEL_ONE, PHONE, goTo, launchBrowser, launchWithProfile, loadGame, openGame, shownScreen, tap,
  waitForPicture,
} from "./game_page.mjs";
import { boardOf, drawn, isYellow, pixel } from "./picture.mjs";

const ROOT = join(dirname(fileURLToPath(import.meta.url)), "..", "..");

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

// The worker as a server hands it out: its version and each file's digest.
async function servedBuild(folderUrl) {
  const text = await (await fetch(new URL("sw.js", folderUrl))).text();
  return JSON.parse(text.match(/^const BUILD = (.*);$/m)[1]);
}

// Resolves once the page's worker has made its copy and looks after the page's folder.
// A worker whose install fails never gets ready: the wait gives up rather than hang the run.
async function workerReady(page, timeoutMs = 30000) {
  await page.evaluate(async (waitMs) => {
    const activated = (async () => {
      const { active } = await navigator.serviceWorker.ready;
      if (active.state === "activated") return;
      await new Promise((done) => active.addEventListener("statechange", () => active.state === "activated" && done()));
    })();
    const givenUp = new Promise((_, fail) => setTimeout(() => fail(new Error("no service worker became active")), waitMs));
    await Promise.race([activated, givenUp]);
  }, timeoutMs);
}

// Every cache of the page's origin: the digest of each file it holds, by name.
function cachedCopies(page) {
  return page.evaluate(async () => {
    const copies = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      copies[name] = {};
      for (const request of await cache.keys()) {
        const bytes = await (await cache.match(request)).arrayBuffer();
        const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
        copies[name][new URL(request.url).pathname.slice(1)] =
          Array.from(digest, (byte) => byte.toString(16).padStart(2, "0")).join("");
      }
    }
    return copies;
  });
}

// Whether a page that is not on the network gets an answer from it.
function networkAnswers(game) {
  const seen = game.problems.length;
  return game.page.evaluate(() => fetch(`sw.js?${Date.now()}`, { cache: "no-store" }).then(() => true, () => false))
    .finally(() => game.problems.splice(seen));  // the browser's line about the refused fetch
}

test("after one load the game starts and plays with the network off, both pages with their switches", async () => {
  const game = await openGame(browser, { device: PHONE, args: [LEVEL_ONE] });
  await workerReady(game.page);
  // Everything the page loaded is in the copy: a file the build adds beside the page is kept too.
  const { files } = await servedBuild(game.url);
  const loaded = await game.page.evaluate(() =>
    performance.getEntriesByType("resource").map((entry) => new URL(entry.name))
      .filter((url) => url.origin === location.origin).map((url) => url.pathname.slice(1)));
  assert.ok(loaded.includes("index.wasm"), `the page's loads: ${loaded}`);
  for (const name of loaded) assert.ok(Object.hasOwn(files, name), `${name} is in the offline copy`);
  await game.context.setOffline(true);
  assert.equal(await networkAnswers(game), false, "the network is off");

  await loadGame(game, { reload: true });
  const board = await waitForPicture(game.page, "the board", boardOf);
  assert.equal(`${board.columns}x${board.rows}`, "5x5", "the shipped page took the puzzle from its address");
  const safe = board.cell(1, 0);
  await tap(game, safe);
  await waitForPicture(game.page, "the cleared cell", (shot) => isYellow(pixel(shot, safe.x, safe.y)) || null);

  // The developer page comes from the copy too, with the switches only it takes.
  await goTo(game, { html: DEV_PAGE, args: ["--demo-settings"] });
  assert.deepEqual(await game.page.evaluate(() => Module.arguments), ["--demo-settings"]);
  assert.equal(await shownScreen(game.page), "MainMenu");
  await waitForPicture(game.page, "the settings", drawn);
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

// A copy of the served build in a folder of its own, served on a port of its
// own: an origin apart, so its worker and caches are its own. `requests`
// gathers the files its server was asked for.
async function servedCopy() {
  const { folder, files } = await copiedBuild();
  const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", folder],
    { stdio: ["ignore", "pipe", "pipe"] });
  const requests = [];
  server.stderr.on("data", (lines) => {
    for (const [, name] of String(lines).matchAll(/"GET \/([^ ?]*)/g)) requests.push(name);
  });
  const port = await new Promise((done, fail) => {
    let said = "";
    server.stdout.on("data", (text) => {
      said += text;
      const found = said.match(/ port (\d+)/);
      if (found) done(found[1]);
    });
    server.on("exit", () => fail(new Error(`the copy's server stopped: ${said}`)));
  });
  const stop = () => {
    server.kill();
    rmSync(folder, { recursive: true, force: true });
  };
  return { folder, files, url: `http://127.0.0.1:${port}/`, requests, stop };
}

async function copiedBuild() {
  const folder = mkdtempSync(join(tmpdir(), "glitchfield-offline-"));
  const source = new URL(".", process.env.GLITCHFIELD_URL);
  const files = Object.keys((await servedBuild(source)).files);
  for (const name of [...files, "sw.js"]) {
    const response = await fetch(new URL(name, source));
    mkdirSync(dirname(join(folder, name)), { recursive: true });
    writeFileSync(join(folder, name), Buffer.from(await response.arrayBuffer()));
  }
  return { folder, files };
}

// The build step's worker writer, run on the copy: a new version of what the folder holds.
function writeWorker(copy) {
  execFileSync("cmake", [`-DDIR=${copy.folder}`, `-DWORKER=${join(ROOT, "web", "sw.js")}`,
    `-DFILES=${copy.files.join(",")}`, "-P", join(ROOT, "cmake", "WebOffline.cmake")]);
}

// The next version's page and script, each told by a mark of its own (the game sets the page's title).
const NEXT_PAGE_MARK = '<meta name="glitchfield-next-page">';
const NEXT_SCRIPT_LINE = "\nwindow.glitchfieldNextScript = true;\n";

async function eventually(what, check) {
  const deadline = Date.now() + 30000;
  while (!(await check())) {
    if (Date.now() > deadline) throw new Error(`never saw ${what}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

// Waits, across the reloads the page makes itself, until `check` holds in it.
function settlesOn(page, what, check) {
  return eventually(what, () => page.evaluate(check).catch(() => false));
}

function runningVersion(page) {
  return page.evaluate(() => ({
    nextPage: document.querySelector('meta[name="glitchfield-next-page"]') !== null,
    nextScript: window.glitchfieldNextScript === true,
  }));
}

test("a new version comes in whole on the next online start, and a half-copied one not at all", async () => {
  const copy = await servedCopy();
  try {
    const game = await openGame(browser, { html: `${copy.url}index.html` });
    await workerReady(game.page);
    const first = await servedBuild(copy.url);
    assert.deepEqual(await cachedCopies(game.page), { [`glitchfield ${copy.url} ${first.version}`]: first.files });

    // Half a new version: its page and its worker are there, its script is still the old one.
    const page = join(copy.folder, "index.html");
    const script = join(copy.folder, "index.js");
    const oldScript = readFileSync(script);
    writeFileSync(page, readFileSync(page, "utf8").replace("<head>", `<head>${NEXT_PAGE_MARK}`));
    writeFileSync(script, Buffer.concat([oldScript, Buffer.from(NEXT_SCRIPT_LINE)]));
    writeWorker(copy);
    const next = await servedBuild(copy.url);
    assert.notEqual(next.version, first.version);
    writeFileSync(script, oldScript);
    copy.requests.length = 0;
    await loadGame(game, { reload: true });
    // The server's log lines come in on their own time.
    await eventually("the worker asking for the new version's script", () => copy.requests.includes("index.js"));
    assert.deepEqual(await runningVersion(game.page), { nextPage: false, nextScript: false });
    assert.deepEqual(Object.values(await cachedCopies(game.page)), [first.files], "the old copy stays whole");

    // The rest of it arrives: the next online start runs it, all of it, and the old copy is gone.
    writeFileSync(script, Buffer.concat([oldScript, Buffer.from(NEXT_SCRIPT_LINE)]));
    await game.page.reload();
    await settlesOn(game.page, "the new version running", () =>
      window.glitchfieldNextScript === true && window.glitchfieldReady === true);
    assert.deepEqual(await runningVersion(game.page), { nextPage: true, nextScript: true });
    assert.deepEqual(await cachedCopies(game.page), { [`glitchfield ${copy.url} ${next.version}`]: next.files });
    assert.equal(await shownScreen(game.page), "MainMenu", "the new version's game runs, with the storage kept");

    await game.context.setOffline(true);
    await loadGame(game, { reload: true });
    assert.deepEqual(await runningVersion(game.page), { nextPage: true, nextScript: true });
    assert.deepEqual(game.problems, []);
    await game.context.close();
  } finally {
    copy.stop();
  }
});

// The width and height a PNG's header gives.
function pngSize(bytes) {
  return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

test("the home-screen app opens full screen from the copy, with the network off", async () => {
  const profile = mkdtempSync(join(tmpdir(), "glitchfield-profile-"));
  const context = await launchWithProfile(profile, PHONE);
  try {
    const game = { context, page: context.pages()[0] ?? await context.newPage(), problems: [], pixelRatio: 3 };
    await goTo(game);
    await workerReady(game.page);
    await context.setOffline(true);
    await loadGame(game, { reload: true });

    const session = await context.newCDPSession(game.page);
    const { errors, manifest } = await session.send("Page.getAppManifest");
    assert.deepEqual(errors, []);
    const folder = new URL(".", game.page.url()).href;
    assert.equal(manifest.display.replace(/^k/, "").toLowerCase(), "fullscreen");
    assert.equal(manifest.scope, folder);
    assert.equal(manifest.startUrl, `${folder}index.html`);
    // The phone may turn: the game has a landscape arrangement.
    assert.equal(manifest.orientation, "DEFAULT");
    // What the app opens and shows on the home screen is in the copy, and each icon is the size it says.
    const { files } = await servedBuild(folder);
    for (const url of [manifest.startUrl, ...manifest.icons.map((icon) => icon.url)]) {
      assert.ok(Object.hasOwn(files, url.slice(folder.length)), `${url} is in the offline copy`);
    }
    for (const icon of manifest.icons) {
      assert.equal(pngSize(Buffer.from(await (await fetch(icon.url)).arrayBuffer())), icon.sizes);
    }
    // Chromium would install it as it stands, offline.
    assert.deepEqual((await session.send("Page.getInstallabilityErrors")).installabilityErrors, []);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
});

// Where no worker may run, the game starts, and starts again, from the network.
const WITHOUT_WORKER = [
  ["a browser without service workers", () => { delete Navigator.prototype.serviceWorker; }],
  ["a browser that refuses the worker", () => {
    ServiceWorkerContainer.prototype.register = () => Promise.reject(new DOMException("refused", "SecurityError"));
  }],
];
for (const [name, beforeLoad] of WITHOUT_WORKER) {
  test(`the game plays without offline play: ${name}`, async () => {
    const game = await openGame(browser, { beforeLoad, args: [LEVEL_ONE] });
    await loadGame(game, { reload: true });
    await waitForPicture(game.page, "the board", boardOf);
    assert.equal(await game.page.evaluate(async () => (await caches.keys()).length), 0);
    assert.deepEqual(game.problems, []);
    await game.context.close();
  });
}

test("the game plays without offline play: a plain http page away from this machine's own names", async () => {
  // Chromium counts only localhost and its addresses as secure without https.
  const insecure = await launchBrowser(["--host-resolver-rules=MAP glitchfield.test 127.0.0.1"]);
  try {
    const address = new URL(process.env.GLITCHFIELD_URL);
    address.hostname = "glitchfield.test";
    const game = await openGame(insecure, { html: address.href, args: [LEVEL_ONE] });
    assert.equal(await game.page.evaluate(() => window.isSecureContext), false);
    await loadGame(game, { reload: true });
    await waitForPicture(game.page, "the board", boardOf);
    assert.deepEqual(game.problems, []);
  } finally {
    await insecure.close();
  }
});

// Many static hosts give pages clean addresses: "x.html" is sent on to "x",
// and "index.html" to its folder, which answers with the page.
const CONTENT_TYPES = {
  html: "text/html", js: "text/javascript", wasm: "application/wasm", data: "application/octet-stream",
  png: "image/png", webmanifest: "application/manifest+json", ogg: "audio/ogg",
};
async function cleanAddressCopy() {
  const { folder } = await copiedBuild();
  const server = createServer((request, response) => {
    const path = new URL(request.url, "http://host").pathname.slice(1);
    const page = path.match(/^(.*)\.html$/);
    if (page) {
      response.writeHead(301, { Location: page[1] === "index" ? "/" : `/${page[1]}` }).end();
      return;
    }
    const name = path === "" ? "index.html" : existsSync(join(folder, `${path}.html`)) ? `${path}.html` : path;
    // Plain names in plain folders (the sounds are in assets/audio/), never "..".
    if (!/^[\w-][\w.-]*(\/[\w-][\w.-]*)*$/.test(name) || !existsSync(join(folder, name))) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": CONTENT_TYPES[name.split(".").pop()] ?? "application/octet-stream" })
      .end(readFileSync(join(folder, name)));
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  const stop = () => {
    server.close();
    rmSync(folder, { recursive: true, force: true });
  };
  return { url: `http://127.0.0.1:${server.address().port}/`, stop };
}

test("on a host of clean addresses the page starts again from the copy, online and offline", async () => {
  const copy = await cleanAddressCopy();
  try {
    const game = await openGame(browser, { html: copy.url, args: [LEVEL_ONE] });
    await workerReady(game.page);
    await loadGame(game, { reload: true });
    await waitForPicture(game.page, "the board online", boardOf);
    await game.context.setOffline(true);
    await loadGame(game, { reload: true });
    await waitForPicture(game.page, "the board offline", boardOf);
    assert.deepEqual(game.problems, []);
    await game.context.close();
  } finally {
    copy.stop();
  }
});
