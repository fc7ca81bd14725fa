// Runs inside the page build's script, before the game starts: keeps the game's data directory
// (/data: settings.db, events.jsonl, twinhand.log) in IndexedDB.
//
// Before main(): the saved files are copied from IndexedDB into /data. First, an entry that is not
// the folder itself or a file directly in it (damaged, another program's, a file saved with a
// folder's mode) is moved to the IndexedDB database "twinhand-kept-aside" with one console
// warning, and the game goes on from what is left (a damaged settings.db itself, or a damaged
// side file of it, is handled by the game as on the desktop: kept aside in /data, warned about).
// Without IndexedDB (some private windows), or when it does not answer within a few seconds, the
// game plays without saving and the page says so.
// After every committed write the game calls Module.persistDataDir(), which copies /data back;
// a copy asked for while one runs follows it. A copy that fails or does not answer within a few
// seconds is reported in the console (and in the page after repeated failures) and retried, a
// little later each time, until one succeeds: IDBFS copies every file that differs, so that one
// carries everything. Module.persisted counts finished copies, Module.saving says whether the
// page saves at all (the tests wait on both). The page also asks the browser to keep its storage
// (navigator.storage.persist()); Module.storagePersisted holds the answer.
var TWINHAND_DATA = '/data';
var TWINHAND_ASIDE_DB = 'twinhand-kept-aside';

var TWINHAND_ANSWER_MS = 5000;  // IndexedDB that has not answered by then is taken as not there

// The folder itself, and the files directly in it: the game writes nothing else.
function twinhandEntryIsValid(key, value) {
  if (!value || typeof value !== 'object' || typeof value.mode !== 'number') return false;
  if (!(value.timestamp instanceof Date) && typeof value.timestamp !== 'number') return false;
  if (key === TWINHAND_DATA) return FS.isDir(value.mode);
  if (typeof key !== 'string' || key.indexOf(TWINHAND_DATA + '/') !== 0) return false;
  var name = key.slice(TWINHAND_DATA.length + 1);
  if (!name || name.indexOf('/') >= 0) return false;
  return FS.isFile(value.mode) && ArrayBuffer.isView(value.contents);
}

function twinhandNotice(text) {
  if (typeof window !== 'undefined' && window.twinhandPage && window.twinhandPage.showNotice)
    window.twinhandPage.showNotice(text);
}

Module['saving'] = true;
function twinhandPlayWithoutSaving(reason) {
  Module['saving'] = false;
  console.warn('twinhand: progress cannot be kept in this browser (' + reason + '); the game plays, but what you ' +
    'earn is lost when the page closes.');
  twinhandNotice('This browser does not let Twinhand keep your progress (' + reason + '). You can play, but ' +
    'progress is lost when the page closes.');
}

// Asks the browser not to clear the site's storage when space runs low. Refused, the saves stay
// but may be cleared under pressure (docs/web.md says so).
function twinhandAskToKeepStorage() {
  if (typeof navigator === 'undefined' || !navigator.storage || !navigator.storage.persist) return;
  navigator.storage.persist().then(function (granted) {
    Module['storagePersisted'] = granted;
    if (!granted) console.log('twinhand: the browser did not promise to keep saved progress; it may clear it ' +
      'when the device runs out of space (installing the game to the home screen usually makes it keep it)');
  }, function () { Module['storagePersisted'] = false; });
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
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    twinhandPlayWithoutSaving('it has no IndexedDB, as in some private windows');
    return;
  }
  FS.mount(IDBFS, {}, TWINHAND_DATA);
  addRunDependency('twinhand-data');
  var settled = false;
  function go() {
    if (settled) return false;
    settled = true;
    removeRunDependency('twinhand-data');
    return true;
  }
  // Nothing is read into /data unless IndexedDB answers in time: a late answer must not
  // overwrite the files of a game already playing.
  var timer = setTimeout(function () {
    if (go()) twinhandPlayWithoutSaving('its IndexedDB did not answer');
  }, TWINHAND_ANSWER_MS);
  IDBFS.getDB(TWINHAND_DATA, function (openErr) {
    if (settled) return;
    clearTimeout(timer);
    if (openErr) {
      go();
      twinhandPlayWithoutSaving('its IndexedDB cannot be opened: ' + openErr);
      return;
    }
    twinhandAskToKeepStorage();
    twinhandKeepAsideForeignEntries(function (asideErr) {
      if (asideErr) console.warn('twinhand: the saved data in this browser could not be checked (' + asideErr + ')');
      FS.syncfs(true, function (err) {
        if (err) {
          var loaded = FS.analyzePath(TWINHAND_DATA + '/settings.db').exists;
          console.warn(loaded
            ? 'twinhand: some saved data in this browser could not be read (' + err + '); your progress was loaded.'
            : 'twinhand: the saved progress in this browser cannot be read (' + err +
              '); the game starts from defaults and saves anew.');
        }
        go();
      });
    });
  });
});

// The progress page's import (site/progress.js): replaces the saved settings.db with bytes the
// game's check has passed, and drops the side files of the store it replaces, in one IndexedDB
// transaction. done(null) once stored; done(error) with nothing changed. Only for a page that
// does not run the game, whose own store would be copied over it at its next save.
Module['replaceSavedStore'] = function (bytes, done) {
  if (!Module['saving']) return done(new Error('this browser keeps no progress'));
  IDBFS.getDB(TWINHAND_DATA, function (err, db) {
    if (err) return done(err);
    var tx;
    try {
      tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    } catch (e) {
      return done(e);
    }
    var store = tx.objectStore(IDBFS.DB_STORE_NAME);
    var path = TWINHAND_DATA + '/settings.db';
    store.get(path).onsuccess = function (event) {
      var old = event.target.result;
      store.put({ timestamp: new Date(), mode: old && typeof old.mode === 'number' ? old.mode : 33188, contents: bytes }, path);
      ['-journal', '-wal', '-shm'].forEach(function (side) { store.delete(path + side); });
    };
    tx.oncomplete = function () { done(null); };
    tx.onabort = function () { done(tx.error || new Error('the browser did not store it')); };
  });
};

Module['persisted'] = 0;
(function () {
  var TIMEOUT_MS = 3000;     // a copy that has not answered by then is taken as failed
  var RETRY_MS = [1000, 2000, 4000, 8000, 15000];
  var NOTICE_AFTER = 2;      // failures in a row before the page says so
  var running = false;
  var again = false;
  var attempt = 0;           // tells a late answer from the current one
  var failures = 0;          // in a row
  var retryTimer = 0;

  function finished(err) {
    running = false;
    if (err) {
      failures++;
      console.error('twinhand: saving progress to IndexedDB failed (' + err + '); it is tried again in ' +
        RETRY_MS[Math.min(failures, RETRY_MS.length) - 1] / 1000 + ' s and at the next change.');
      if (failures >= NOTICE_AFTER)
        twinhandNotice('Your progress cannot be saved in this browser right now (its storage is full or ' +
          'blocked). The game keeps trying; free some space to keep what you earn.');
      clearTimeout(retryTimer);
      retryTimer = setTimeout(function () { Module['persistDataDir'](); },
        RETRY_MS[Math.min(failures, RETRY_MS.length) - 1]);
    } else {
      if (failures > 0) {
        console.log('twinhand: progress is saved to IndexedDB again, with every change since the failure');
        if (failures >= NOTICE_AFTER) twinhandNotice('Your progress is saved again.');
      }
      failures = 0;
      Module['persisted']++;
    }
    if (again) {
      again = false;
      Module['persistDataDir']();
    }
  }

  Module['persistDataDir'] = function () {
    if (!Module['saving']) return;
    if (running) {
      again = true;
      return;
    }
    running = true;
    clearTimeout(retryTimer);
    var mine = ++attempt;
    // IDBFS calls back only on success or a request's error: a transaction the browser aborts (the
    // quota reached) never answers, so a watchdog ends the wait.
    var watchdog = setTimeout(function () {
      if (mine !== attempt) return;
      attempt++;
      FS.syncFSRequests = Math.max(0, FS.syncFSRequests - 1);  // the lost copy no longer counts as in flight
      finished('no answer within ' + TIMEOUT_MS / 1000 + ' s');
    }, TIMEOUT_MS);
    FS.syncfs(false, function (err) {
      if (mine !== attempt) return;  // answered after the watchdog gave up on it
      attempt++;
      clearTimeout(watchdog);
      finished(err);
    });
  };
})();

// SDL asks to cancel every touch event it handles; a touchcancel cannot be cancelled, and Chrome
// logs "Ignored attempt to cancel a touchcancel event" at each one.
(function () {
  if (typeof TouchEvent === 'undefined') return;
  var prevent = Event.prototype.preventDefault;
  TouchEvent.prototype.preventDefault = function () {
    if (this.cancelable) prevent.call(this);
  };
})();
