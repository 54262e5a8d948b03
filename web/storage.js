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
Module.glitchfieldFlushStorage = function () {
  FS.syncfs(false, function (error) {
    if (error) console.warn("Saved data could not be written: " + error);
  });
};
