// The per-user folder lives in memory while the game runs and in IndexedDB
// between visits, laid out as Emscripten's IDBFS always kept it (a database
// named by the folder, the store FILE_DATA, one record per path), so every
// player's saved progress loads. It is read before main() runs and written
// after every save (see the game's Io) and when the page is hidden.
//
// Tabs of the game share the storage while each holds the folder in memory,
// so a write is a read-merge-write in one IndexedDB transaction, which the
// browser runs one at a time across the tabs: each file of this tab meets
// what the storage holds by now and what it held when this tab last read or
// wrote it, and the game's own merge (merge_stored_file) decides what both
// keep. No tab erases another's progress.
//
// Without IndexedDB, or when it refuses to open, the game plays on and tells
// the player once that progress is not kept; a write that fails is tried again
// over a reopened database, and a second failure is told the player too.
(function () {
  var FOLDER = "/home/web_user/.local/share/glitchfield";
  var DB_VERSION = 21;
  var STORE = "FILE_DATA";
  // The modes IDBFS stores: a plain file and a folder, readable by all.
  var FILE_MODE = 33206;
  var FOLDER_MODE = 16895;
  // Some browsers leave an open unanswered; the game starts without its storage then.
  var OPEN_WAIT_MS = 8000;

  var storage = {
    db: null,
    kept: false,
    // Path to bytes: what the storage held at this tab's last read or write.
    base: new Map(),
    // Writes on their way, and whether a save came meanwhile.
    running: 0,
    again: false,
    // Troubles the game has not taken yet; each is told once.
    troubles: [],
    told: {},
  };

  function once(callback) {
    var called = false;
    return function () {
      if (called) return;
      called = true;
      callback.apply(null, arguments);
    };
  }

  function trouble(kind, error) {
    console.warn((kind === "not-kept" ? "Saved data is not kept: " : "Saved data could not be written: ") + error);
    if (storage.told[kind]) return;
    storage.told[kind] = true;
    storage.troubles.push(kind);
    // The game may sleep while nothing moves; this wakes a page that listens.
    window.dispatchEvent(new Event("glitchfieldstoragetrouble"));
  }

  function openDatabase(done) {
    var answer = once(done);
    var request;
    try {
      request = window.indexedDB.open(FOLDER, DB_VERSION);
    } catch (error) {
      return answer(error || new Error("IndexedDB is missing"));
    }
    var timer = setTimeout(function () {
      var hung = new Error("IndexedDB did not answer");
      hung.hung = true;
      answer(hung);
    }, OPEN_WAIT_MS);
    request.onupgradeneeded = function () {
      var db = request.result;
      var store = db.objectStoreNames.contains(STORE)
        ? request.transaction.objectStore(STORE) : db.createObjectStore(STORE);
      if (!store.indexNames.contains("timestamp")) store.createIndex("timestamp", "timestamp", { unique: false });
    };
    request.onsuccess = function () {
      clearTimeout(timer);
      var db = request.result;
      // Another page deleting the database (storage cleared) must not wait for this tab.
      db.onversionchange = function () { forget(db); };
      db.onclose = function () { forget(db); };
      answer(null, db);
      // Too late: the game went on without it.
      if (storage.db !== db) db.close();
    };
    request.onerror = function (event) {
      clearTimeout(timer);
      event.preventDefault();
      answer(request.error || new Error("IndexedDB refused to open"));
    };
  }

  function forget(db) {
    db.close();
    if (storage.db === db) storage.db = null;
  }

  function withDatabase(done) {
    if (storage.db) return done(null, storage.db);
    openDatabase(function (error, db) {
      if (!error) storage.db = db;
      done(error, db);
    });
  }

  // A task that fails is tried once more over a newly opened database,
  // unless the open itself hung: waiting twice as long helps no one.
  function tryTwice(task, done) {
    task(function (error) {
      if (!error || error.hung) return done(error);
      if (storage.db) forget(storage.db);
      task(done);
    });
  }

  // Runs `work(store, transaction)` in a transaction of its own; done(error)
  // once it committed or failed as a whole.
  function inTransaction(mode, work, done) {
    withDatabase(function (error, db) {
      if (error) return done(error);
      var finish = once(done);
      var transaction;
      try {
        transaction = db.transaction([STORE], mode);
      } catch (error) {
        return finish(error);
      }
      transaction.oncomplete = function () { finish(null); };
      transaction.onabort = function () { finish(transaction.error || new Error("the transaction was aborted")); };
      try {
        work(transaction.objectStore(STORE), transaction);
      } catch (error) {
        try { transaction.abort(); } catch (ignored) { /* already finished */ }
        finish(error);
      }
    });
  }

  // The records below the folder: file bytes and folder paths.
  function readStored(store, done) {
    var stored = { files: new Map(), folders: new Set() };
    var request = store.openCursor();
    request.onsuccess = function () {
      var cursor = request.result;
      if (!cursor) return done(stored);
      var path = String(cursor.key);
      var record = cursor.value;
      if (path.startsWith(FOLDER + "/") && record) {
        if (record.contents != null) stored.files.set(path, new Uint8Array(record.contents));
        else if (FS.isDir(record.mode)) stored.folders.add(path);
      }
      cursor.continue();
    };
  }

  // Saves in progress leave temporary siblings ("x.json.tmp-...") that are no one's data.
  function localFiles() {
    var local = { files: new Map(), folders: [] };
    (function walk(folder) {
      FS.readdir(folder).forEach(function (name) {
        if (name === "." || name === ".." || name.indexOf(".tmp-") >= 0) return;
        var path = folder + "/" + name;
        var mode = FS.stat(path).mode;
        if (FS.isDir(mode)) {
          local.folders.push(path);
          walk(path);
        } else if (FS.isFile(mode)) {
          local.files.set(path, FS.readFile(path));
        }
      });
    })(FOLDER);
    return local;
  }

  function writeLocal(path, bytes) {
    FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
    FS.writeFile(path, bytes);
  }

  function same(one, other) {
    if (!one || !other) return one === other;
    if (one.length !== other.length) return false;
    for (var i = 0; i < one.length; ++i) if (one[i] !== other[i]) return false;
    return true;
  }

  function mergeInput(which, bytes) {
    var at = Module._glitchfield_merge_input(which, bytes ? bytes.length : -1);
    if (bytes) HEAPU8.set(bytes, at);
  }

  // What both sides keep of a file, by the game's rule; undefined for no file.
  function merged(path, base, mine, theirs) {
    if (same(mine, theirs)) return mine;
    mergeInput(0, new TextEncoder().encode(path.slice(FOLDER.length + 1)));
    mergeInput(1, base);
    mergeInput(2, mine);
    mergeInput(3, theirs);
    var size = Module._glitchfield_merge();
    if (size < 0) return undefined;
    var at = Module._glitchfield_merged();
    return HEAPU8.slice(at, at + size);
  }

  // Merges every file of this tab with the storage's, writing the result to
  // both sides; gives what the storage holds once the transaction commits.
  function mergeWith(store, stored) {
    var local = localFiles();
    // A storage without a single file lost them all (cleared under the open
    // page): everything this tab holds goes back.
    var base = stored.files.size === 0 ? new Map() : storage.base;
    var paths = new Set([].concat(Array.from(base.keys()), Array.from(local.files.keys()),
                                  Array.from(stored.files.keys())));
    var kept = new Map();
    var stamp = new Date();
    paths.forEach(function (path) {
      var mine = local.files.get(path);
      var theirs = stored.files.get(path);
      var result = merged(path, base.get(path), mine, theirs);
      if (!same(result, theirs)) {
        if (result) store.put({ timestamp: stamp, mode: FILE_MODE, contents: result }, path);
        else store.delete(path);
      }
      if (!same(result, mine)) {
        if (result) writeLocal(path, result);
        else if (FS.analyzePath(path).exists) FS.unlink(path);
      }
      if (result) kept.set(path, result);
    });
    // IDBFS rebuilds a folder's files only below a record of the folder.
    local.folders.forEach(function (folder) {
      if (!stored.folders.has(folder)) store.put({ timestamp: stamp, mode: FOLDER_MODE }, folder);
    });
    return kept;
  }

  function load(done) {
    var stored = null;
    tryTwice(function (finish) {
      inTransaction("readonly", function (store) {
        readStored(store, function (read) { stored = read; });
      }, finish);
    }, function (error) {
      try {
        if (error || !stored) throw error || new Error("nothing was read");
        stored.folders.forEach(function (folder) { FS.mkdirTree(folder); });
        stored.files.forEach(function (bytes, path) { writeLocal(path, bytes); });
        storage.base = stored.files;
        storage.kept = true;
      } catch (failure) {
        trouble("not-kept", failure);
      }
      // The game starts whatever the storage did.
      done();
    });
  }

  function writeOnce(done) {
    var theirs = null;
    var kept = null;
    inTransaction("readwrite", function (store, transaction) {
      readStored(store, function (stored) {
        theirs = stored.files;
        try {
          kept = mergeWith(store, stored);
        } catch (error) {
          console.warn("Saved data could not be merged: " + error);
          transaction.abort();
        }
      });
    }, function (error) {
      // A write that failed left the storage as it was read; this tab's
      // memory may hold the merge already, so that is its base now.
      if (error) {
        if (theirs) storage.base = theirs;
      } else {
        storage.base = kept;
      }
      done(error);
    });
  }

  // `now`: the page is going away, so the write cannot wait for one on its way.
  function write(now) {
    if (!storage.kept || !runtimeInitialized) return;
    if (storage.running > 0 && !now) {
      storage.again = true;
      return;
    }
    storage.running += 1;
    storage.again = false;
    tryTwice(writeOnce, function (error) {
      storage.running -= 1;
      if (error) trouble("write-failed", error);
      if (storage.again && storage.running === 0) write(false);
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdirTree(FOLDER);
    addRunDependency("glitchfield-storage");
    load(function () { removeRunDependency("glitchfield-storage"); });
  });
  Module.glitchfieldFlushStorage = function () { write(false); };
  // Whether saved data is still on its way to the browser's storage.
  Module.glitchfieldStorageBusy = function () { return storage.running > 0 || storage.again; };
  Module.glitchfieldStorageKept = function () { return storage.kept; };
  // "not-kept", "write-failed" or "": the oldest trouble the game has not shown.
  Module.glitchfieldTakeStorageTrouble = function () { return storage.troubles.shift() || ""; };

  // A hidden page may be closed or reloaded next, with no word to the game:
  // the screen saves what leaving it would, and the write goes out now.
  function pageHidden() {
    if (typeof Module._glitchfield_page_hidden === "function") Module._glitchfield_page_hidden();
    write(true);
  }
  window.addEventListener("pagehide", pageHidden);
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") pageHidden();
    // Back in view: what other tabs saved meanwhile comes in.
    else write(false);
  });
})();
