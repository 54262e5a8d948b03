// The game's service worker: it keeps one version of the page's files in a
// cache of their own, so the game starts with the network off, and it takes
// a new version in only whole, every file checked against the digest the
// build wrote for it.
//
// The build (cmake/WebOffline.cmake) writes the version and each file's
// SHA-256 over the next line, as JSON.
const BUILD = { version: "unbuilt", files: {} };

// Two copies of the game under one origin keep apart by their scope.
const CACHE_PREFIX = `glitchfield ${self.registration.scope} `;
const CACHE = CACHE_PREFIX + BUILD.version;

self.addEventListener("install", (event) => event.waitUntil(precache()));
self.addEventListener("activate", (event) => event.waitUntil(dropOtherVersions()));
// A page that has not started its game yet asks for the waiting version.
self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});
self.addEventListener("fetch", (event) => {
  const name = fileName(event.request);
  if (name) event.respondWith(fromCache(name, event.request));
});

// All files or none: a file that does not match this version (a server
// halfway through a new copy) fails the install, and the version before stays.
async function precache() {
  const checked = await Promise.all(Object.keys(BUILD.files).map(fetchChecked));
  const cache = await caches.open(CACHE);
  try {
    await Promise.all(checked.map(([name, response]) => cache.put(name, response)));
  } catch (error) {
    await caches.delete(CACHE);
    throw error;
  }
}

// The browser's own cache may answer a revalidation with an older copy (a
// file changed within the second of its last-modified time): one reload
// from the server is tried before the file counts as not of this version.
async function fetchChecked(name) {
  for (const mode of ["no-cache", "reload"]) {
    const response = await fetch(name, { cache: mode });
    if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
    if ((await digestOf(response.clone())) === BUILD.files[name]) return [name, await unredirected(response)];
  }
  throw new Error(`${name} is not the file of version ${BUILD.version}`);
}

// A host of clean addresses sends "index.html" on to its folder, and a
// browser refuses a redirected answer to a page's own load: such an answer
// is kept as its bytes and their type alone.
async function unredirected(response) {
  if (!response.redirected) return response;
  const type = response.headers.get("Content-Type");
  return new Response(await response.arrayBuffer(), { headers: type ? { "Content-Type": type } : {} });
}

async function digestOf(response) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", await response.arrayBuffer()));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, "0")).join("");
}

async function dropOtherVersions() {
  const names = await caches.keys();
  await Promise.all(names.filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
                         .map((name) => caches.delete(name)));
}

// The file of this version a GET asks for, or null for anything else. The
// scope's own address is the page; a query string carries the game's
// switches, not another file.
function fileName(request) {
  if (request.method !== "GET") return null;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || "index.html";
  return Object.hasOwn(BUILD.files, name) ? name : null;
}

// Should the browser have dropped the cache, the network still serves.
async function fromCache(name, request) {
  return (await caches.match(name, { cacheName: CACHE })) || fetch(request);
}
