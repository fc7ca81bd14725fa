// The progress page (index.html?progress): shows the progress this browser keeps, exports it as a
// file and imports one. boot.js loads the game's code for it without starting the game, with
// /data read from IndexedDB as at a launch, then calls twinhandProgressPage(Module).
//
// A file to import is checked by the game's own store opening (twinhand_check_progress_file in
// src/app/web/progress_check.cpp, on a copy in /tmp): a file a launch would keep aside as damaged,
// another program's database, an empty or oversized file, or one that is not SQLite at all is
// refused with the reason, and nothing is changed. A sound one replaces settings.db in IndexedDB
// (Module.replaceSavedStore, one transaction) after the player confirms, and the game starts on it.
window.twinhandProgressPage = function (Module) {
  'use strict';
  var FS = Module.FS;
  var STORE = '/data/settings.db';
  var CHECKED = '/tmp/twinhand-progress.db';
  var panel = document.getElementById('progress-page');
  var summary = document.getElementById('progress-summary');
  var message = document.getElementById('progress-message');
  var picker = document.getElementById('progress-file');
  var gameUrl = location.pathname;
  document.getElementById('progress-back').href = gameUrl;

  function say(text) { message.textContent = text; }
  function describe(answer) { return 'level ' + answer.level + ', ' + answer.coins + ' coins'; }

  // Removes the copy under check and whatever its check left beside it.
  function clearChecked() {
    FS.readdir('/tmp').forEach(function (name) {
      if (name.indexOf('twinhand-progress.db') === 0) FS.unlink('/tmp/' + name);
    });
  }

  // The game's answer for these bytes, with the bytes as checked (the form this build keeps).
  function check(bytes) {
    clearChecked();
    FS.writeFile(CHECKED, bytes);
    var answer = JSON.parse(Module.ccall('twinhand_check_progress_file', 'string', ['string'], [CHECKED]));
    if (answer.sound) answer.bytes = FS.readFile(CHECKED);
    clearChecked();
    return answer;
  }

  function saved() { return FS.analyzePath(STORE).exists ? FS.readFile(STORE) : null; }

  var current = null;  // the check of the progress kept here; null when there is none
  function showCurrent() {
    var bytes = saved();
    current = bytes ? check(bytes) : null;
    if (!Module.saving) summary.textContent = 'This browser does not keep progress, so there is nothing to export and ' +
      'an import cannot be kept.';
    else if (!current) summary.textContent = 'No progress is kept in this browser yet.';
    else if (current.sound) summary.textContent = 'This browser keeps your progress: ' + describe(current) + '.';
    else summary.textContent = 'The progress kept in this browser cannot be used: ' + current.problem +
      '. The game keeps it aside at its next start and begins anew.';
  }

  function exportProgress() {
    var bytes = saved();
    if (!bytes) return say('There is no progress in this browser to export yet.');
    var name = 'twinhand-progress-' + new Date().toISOString().slice(0, 10) + '.db';
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/vnd.sqlite3' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    say('Exported as ' + name + (current && current.sound ? ' (' + describe(current) + ')' : '') +
      '. To play on with it in another browser, open the game there with ?progress after its address and import the file.');
  }

  function importFile(file) {
    var refused = function (why) { say('"' + file.name + '" was not imported: ' + why + '. The progress in this browser is unchanged.'); };
    // Never more than the check takes: a larger file is refused on what was read.
    file.slice(0, Module._twinhand_progress_file_max_bytes() + 1).arrayBuffer().then(function (buffer) {
      var answer = check(new Uint8Array(buffer));
      if (!answer.sound) return refused(answer.problem);
      var here = current && (current.sound ? '(' + describe(current) + ')' : '(which cannot be used)');
      if (here && !confirm('Replace the progress in this browser ' + here + ' with the file\'s (' + describe(answer) + ')?'))
        return say('Nothing was imported.');
      Module.replaceSavedStore(answer.bytes, function (err) {
        if (err) return refused('this browser did not store it (' + (err.message || err) + ')');
        say('Imported: ' + describe(answer) + '. Starting the game\u2026');
        location.replace(gameUrl);
      });
    }, function (e) { refused('it cannot be read (' + (e && e.message ? e.message : e) + ')'); });
  }

  document.getElementById('progress-export').addEventListener('click', exportProgress);
  document.getElementById('progress-import').addEventListener('click', function () { picker.click(); });
  picker.addEventListener('change', function () {
    var file = picker.files && picker.files[0];
    picker.value = '';
    if (file) importFile(file);
  });
  showCurrent();
  panel.hidden = false;
};
