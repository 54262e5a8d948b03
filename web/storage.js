// The per-user folder lives in IndexedDB: it is loaded before main() runs and
// written back after every save (see the game's Io), so progress and settings
// survive a reload and a closed tab.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = "/home/web_user/.local/share/glitchfield";
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency("glitchfield-storage");
  FS.syncfs(true, function (error) {
    if (error) console.warn("Saved data could not be loaded: " + error);
    removeRunDependency("glitchfield-storage");
  });
});
// One write at a time: saves that come while one runs (a dragged volume
// slider saves on every step) are gathered into a single next write.
var storageWrite = { running: false, again: false };
Module.glitchfieldFlushStorage = function () {
  if (storageWrite.running) {
    storageWrite.again = true;
    return;
  }
  storageWrite.running = true;
  FS.syncfs(false, function (error) {
    if (error) console.warn("Saved data could not be written: " + error);
    storageWrite.running = false;
    if (storageWrite.again) {
      storageWrite.again = false;
      Module.glitchfieldFlushStorage();
    }
  });
};
// Whether saved data is still on its way to the browser's storage.
Module.glitchfieldStorageBusy = function () {
  return storageWrite.running;
};
// A hidden page may be closed or reloaded next, with no word to the game:
// the screen saves what leaving it would, and the write goes out now.
function glitchfieldPageHidden() {
  if (typeof Module._glitchfield_page_hidden === "function") Module._glitchfield_page_hidden();
}
window.addEventListener("pagehide", glitchfieldPageHidden);
document.addEventListener("visibilitychange", function () {
  if (document.visibilityState === "hidden") glitchfieldPageHidden();
});
