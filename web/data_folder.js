// The game's data folder (saves, options, log) in the browser's IndexedDB:
// mounted and read before the game starts, written back after every save.
// Under Node (headless replays) the folder stays in memory.
(function () {
  var folder = '/velmora-data';
  var syncing = false;
  var again = false;

  function persist() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) {
        err('velmora: saving to the browser failed: ' + error);
      }
      if (again) {
        again = false;
        persist();
      }
    });
  }

  function mount() {
    // The levels and replays are packed at /assets (see cmake/web.cmake).
    ENV.VELMORA_ASSETS_DIR = '/assets';
    if (ENVIRONMENT_IS_NODE || typeof indexedDB === 'undefined') {
      return;
    }
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    ENV.VELMORA_DATA_DIR = folder;
    Module.persistDataFolder = persist;
    addRunDependency('velmora-data');
    FS.syncfs(true, function (error) {
      if (error) {
        // A private window may refuse IndexedDB: the game plays, and forgets at the end.
        err('velmora: the saved progress could not be read: ' + error);
      }
      removeRunDependency('velmora-data');
    });
  }

  if (typeof process === 'object' && process.versions && process.versions.node && !Module.print) {
    // Node writes to a pipe later, and exit() drops what is still waiting:
    // the result line of a headless replay must reach whoever reads it.
    var fs = require('fs');
    Module.print = function (text) { fs.writeSync(1, text + '\n'); };
    Module.printErr = function (text) { fs.writeSync(2, text + '\n'); };
  }

  if (!Module.preRun) {
    Module.preRun = [];
  } else if (typeof Module.preRun === 'function') {
    Module.preRun = [Module.preRun];
  }
  Module.preRun.push(mount);
})();
