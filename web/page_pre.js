// Runs inside the page build's script, before the game starts: keeps the game's data directory
// (/data: settings.db, events.jsonl, twinhand.log) in IndexedDB.
//
// Before main(): the saved files are copied from IndexedDB into /data. First, an entry that is not
// a file or folder this build wrote (damaged, or another program's) is moved to the IndexedDB
// database "twinhand-kept-aside" with one console warning, and the game goes on from what is left
// (a damaged settings.db itself is handled by the game as on the desktop: kept aside as
// settings.db.corrupt-<time>, defaults).
// After every committed write the game calls Module.persistDataDir(), which copies /data back;
// a copy asked for while one runs follows it. A failed copy is reported in the console and
// retried at the next write. Module.persisted counts finished copies (the tests wait on it).
var TWINHAND_DATA = '/data';
var TWINHAND_ASIDE_DB = 'twinhand-kept-aside';

function twinhandEntryIsValid(key, value) {
  if (typeof key !== 'string' || key.indexOf(TWINHAND_DATA + '/') !== 0) return false;
  if (!value || typeof value !== 'object' || typeof value.mode !== 'number') return false;
  if (!(value.timestamp instanceof Date) && typeof value.timestamp !== 'number') return false;
  if (FS.isDir(value.mode)) return true;
  return FS.isFile(value.mode) && ArrayBuffer.isView(value.contents);
}

// Moves the entries this build cannot read out of IDBFS's store; calls done() when finished.
function twinhandKeepAsideForeignEntries(done) {
  IDBFS.getDB(TWINHAND_DATA, function (err, db) {
    if (err) return done(err);
    var bad = [];
    var tx;
    try {
      tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    } catch (e) {
      return done(e);
    }
    var store = tx.objectStore(IDBFS.DB_STORE_NAME);
    store.openCursor().onsuccess = function (event) {
      var cursor = event.target.result;
      if (!cursor) return;
      if (!twinhandEntryIsValid(cursor.key, cursor.value)) {
        bad.push({ key: cursor.key, value: cursor.value });
        cursor.delete();
      }
      cursor.continue();
    };
    tx.onerror = function (e) {
      e.preventDefault();
      done(tx.error);
    };
    tx.oncomplete = function () {
      if (!bad.length) return done(null);
      var open = indexedDB.open(TWINHAND_ASIDE_DB, 1);
      open.onupgradeneeded = function () {
        open.result.createObjectStore('entries', { autoIncrement: true });
      };
      open.onerror = function (e) {
        e.preventDefault();
        done(open.error);
      };
      open.onsuccess = function () {
        var aside = open.result.transaction(['entries'], 'readwrite');
        var keptAt = new Date().toISOString();
        bad.forEach(function (entry) {
          aside.objectStore('entries').add({ key: String(entry.key), value: entry.value, keptAt: keptAt });
        });
        aside.oncomplete = function () {
          open.result.close();
          console.warn('twinhand: saved data in this browser that the game cannot read (' +
            bad.map(function (b) { return String(b.key); }).join(', ') + ') was kept aside in the IndexedDB ' +
            'database "' + TWINHAND_ASIDE_DB + '"; the game goes on from what is left, or from defaults.');
          done(null);
        };
        aside.onerror = function (e) {
          e.preventDefault();
          done(aside.error);
        };
      };
    };
  });
}

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir(TWINHAND_DATA);
  FS.mount(IDBFS, {}, TWINHAND_DATA);
  addRunDependency('twinhand-data');
  twinhandKeepAsideForeignEntries(function (asideErr) {
    if (asideErr) console.warn('twinhand: the saved data in this browser could not be checked (' + asideErr + ')');
    FS.syncfs(true, function (err) {
      if (err) {
        console.warn('twinhand: the saved progress in this browser cannot be read (' + err +
          '); the game starts from defaults and saves anew.');
      }
      removeRunDependency('twinhand-data');
    });
  });
});

Module['persisted'] = 0;
(function () {
  var running = false;
  var again = false;
  Module['persistDataDir'] = function () {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) {
        console.error('twinhand: saving progress to IndexedDB failed (' + err +
          '); it is saved again at the next change.');
      } else {
        Module['persisted']++;
      }
      if (again) {
        again = false;
        Module['persistDataDir']();
      }
    });
  };
})();
