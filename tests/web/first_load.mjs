// What a player's first visit downloads, for the size test and the download
// bench: every file the page fetches until its first frame and the network
// falls quiet, raw and as gzip sends it. Also a small static server that
// compresses with gzip as a plain web server would, and the first frame's time.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";
import { gzipSync } from "node:zlib";

// zlib's default level, which web servers' gzip modules commonly use.
export const GZIP_LEVEL = 6;
// Budgets of the first visit in bytes.
export const RAW_BUDGET = 1_600_000;
export const GZIPPED_BUDGET = 1_000_000;

const TYPES = {
  ".html": "text/html",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".ogg": "audio/ogg",
  ".webmanifest": "application/manifest+json",
};
// Already compressed: a server sends these as they are.
const STORED = new Set([".png", ".ogg"]);

export function gzippedSize(bytes) {
  return gzipSync(bytes, { level: GZIP_LEVEL }).length;
}

// Serves a folder on a free port of 127.0.0.1, gzipped where the browser
// accepts it; resolves to { url, close }.
export async function startGzipServer(folder) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname)).replace(/^\/+/, "");
    let body;
    try {
      body = await readFile(join(folder, path));
    } catch {
      response.writeHead(404).end();
      return;
    }
    const extension = extname(path);
    const headers = { "Content-Type": TYPES[extension] || "application/octet-stream", "Cache-Control": "no-cache" };
    if (!STORED.has(extension) && /\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
      body = gzipSync(body, { level: GZIP_LEVEL });
      headers["Content-Encoding"] = "gzip";
    }
    response.writeHead(200, { ...headers, "Content-Length": body.length }).end(body);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r)) };
}

// An init script: notes the moment of the first draw call on the canvas's
// WebGL context in window.firstDrawMs.
export function timeFirstDraw() {
  window.firstDrawMs = null;
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...args) {
    const context = getContext.apply(this, args);
    if (context && String(args[0]).startsWith("webgl") && !context.firstDrawTimed) {
      context.firstDrawTimed = true;
      for (const name of ["drawArrays", "drawElements"]) {
        const draw = context[name].bind(context);
        context[name] = (...drawArgs) => {
          if (window.firstDrawMs === null) window.firstDrawMs = performance.now();
          return draw(...drawArgs);
        };
      }
    }
    return context;
  };
}

// Opens the page in a fresh context of the device (an empty cache) and
// resolves to { firstDrawMs, files: [{ name, raw, gzipped }] }, each file
// once, in the order asked for. `network` throttles it (CDP's
// Network.emulateNetworkConditions).
export async function firstLoad(browser, url, { device, network, timeout = 30000 } = {}) {
  const context = await browser.newContext(device);
  const page = await context.newPage();
  const bodies = new Map();
  page.on("response", (response) => {
    if (!bodies.has(response.url())) bodies.set(response.url(), response.body().catch(() => Buffer.alloc(0)));
  });
  if (network) {
    const session = await context.newCDPSession(page);
    await session.send("Network.enable");
    await session.send("Network.emulateNetworkConditions", { offline: false, ...network });
  }
  await page.addInitScript(timeFirstDraw);
  await page.goto(url);
  await page.waitForFunction(() => window.firstDrawMs !== null, null, { timeout, polling: 50 });
  const firstDrawMs = await page.evaluate(() => window.firstDrawMs);
  await page.waitForLoadState("networkidle", { timeout });
  const files = [];
  for (const [fileUrl, body] of bodies) {
    const bytes = await body;
    files.push({ name: new URL(fileUrl).pathname.replace(/^\//, ""), raw: bytes.length, gzipped: gzippedSize(bytes) });
  }
  await context.close();
  return { firstDrawMs, files };
}

export function totals(files) {
  return files.reduce((sum, f) => ({ raw: sum.raw + f.raw, gzipped: sum.gzipped + f.gzipped }), { raw: 0, gzipped: 0 });
}
