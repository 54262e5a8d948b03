// The sounds are no part of the package the game waits for: they are fetched
// once it runs (Module.glitchfieldSoundFiles, written by the build, lists
// them), so a slow network shows the first frame sooner. Once all are in
// the game's file tree, the game is told and starts its music.
Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  var files = Module.glitchfieldSoundFiles || [];
  Promise.all(files.map(function (path) {
    return fetch(path).then(function (response) {
      if (!response.ok) throw new Error(response.status + " " + path);
      return response.arrayBuffer();
    }).then(function (bytes) {
      var at = "/" + path;
      FS.mkdirTree(at.slice(0, at.lastIndexOf("/")));
      FS.writeFile(at, new Uint8Array(bytes));
    });
  })).then(function () {
    Module._glitchfield_sounds_arrived();
    Module.glitchfieldSoundsArrived = true;
    // The game may rest while nothing moves; its music starts on the next frame.
    if (Module.glitchfieldWake) Module.glitchfieldWake();
  }, function (error) {
    console.warn("The sounds could not be loaded: " + error);
  });
});
