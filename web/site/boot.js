// Starts the game in the page: checks for WebGL2, makes sure this is the only tab playing (two
// tabs would each save their own copy of the progress and the last one would win), downloads the
// game with a progress bar, and starts it. Any failure is said in the page, not left blank.
// Test flags in the address: ?autoplay (the game's bot steers), ?seed=N.
(function () {
  'use strict';
  var params = new URLSearchParams(location.search);
  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var statusText = document.getElementById('status');
  var canvas = document.getElementById('canvas');
  var started = false;

  function showMessage(text) {
    loading.hidden = true;
    document.getElementById('message-text').textContent = text;
    document.getElementById('message').hidden = false;
  }
  function hideMessage() { document.getElementById('message').hidden = true; }
  function setProgress(fraction, text) {
    progress.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (text) statusText.textContent = text;
  }
  window.twinhandPage = { showMessage: showMessage, state: 'booting' };

  function hasWebGL2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }

  if (!hasWebGL2()) {
    window.twinhandPage.state = 'no-webgl2';
    showMessage('This browser cannot show Twinhand: it has no WebGL2. Open the game in a current ' +
      'Chrome, Firefox, Safari or Edge, and check that hardware acceleration is on.');
    return;
  }

  if ('serviceWorker' in navigator) {
    // Caches the site so the game starts without a network after the first visit.
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.log('twinhand: offline start is not available (' + e + ')');
    });
  }

  // One tab plays at a time. A second tab says so and starts by itself once the first is closed.
  function whenOnlyTab(start) {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request('twinhand-game', { ifAvailable: true }, function (lock) {
        if (lock) {
          start();
          return new Promise(function () {});  // held while the page lives
        }
        window.twinhandPage.state = 'second-tab';
        showMessage('Twinhand is already open in another tab or window. Play there, or close it: ' +
          'this tab then starts the game with your progress.');
        return navigator.locks.request('twinhand-game', function () {
          hideMessage();
          loading.hidden = false;
          start();
          return new Promise(function () {});
        });
      });
      return;
    }
    // Without Web Locks: ask the other tabs on a channel; one that answers is already playing.
    var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('twinhand-game') : null;
    if (!channel) return start();
    var answered = false;
    channel.onmessage = function (event) {
      if (event.data === 'playing?' && started) channel.postMessage('playing');
      if (event.data === 'playing') answered = true;
    };
    channel.postMessage('playing?');
    setTimeout(function () {
      if (!answered) return start();
      window.twinhandPage.state = 'second-tab';
      showMessage('Twinhand is already open in another tab or window. Play there, or close it and ' +
        'reload this page.');
    }, 400);
  }

  // Downloads url with progress; resolves to its bytes.
  function download(url, onBytes) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader();
      var chunks = [];
      var received = 0;
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) {
            var all = new Uint8Array(received);
            var at = 0;
            chunks.forEach(function (c) { all.set(c, at); at += c.length; });
            return all.buffer;
          }
          chunks.push(step.value);
          received += step.value.length;
          onBytes(step.value.length);
          return pump();
        });
      }
      return pump();
    });
  }

  function unlockAudio() {
    var sdl = window.Module && Module.SDL2;
    var context = sdl && sdl.audioContext;
    if (context && context.state === 'suspended' && !document.hidden) context.resume();
  }

  function start() {
    started = true;
    window.twinhandPage.state = 'loading';
    var sizes = window.twinhandSizes || {};
    var total = (sizes['twinhand.wasm'] || 0) + (sizes['twinhand.data'] || 0);
    var received = 0;
    var onBytes = function (n) {
      received += n;
      var mb = (received / 1048576).toFixed(1);
      setProgress(total ? received / total : 0.5, 'Loading\u2026 ' + mb + (total ? ' of ' + (total / 1048576).toFixed(1) : '') + ' MB');
    };
    var args = [];
    if (params.has('autoplay')) args.push('--bot', 'auto');
    if (params.has('seed')) args.push('--seed', params.get('seed'));
    Promise.all([download('twinhand.wasm', onBytes), download('twinhand.data', onBytes)]).then(function (files) {
      setProgress(1, 'Starting\u2026');
      window.Module = {
        canvas: canvas,
        arguments: ['--content', '/content'].concat(args),
        wasmBinary: files[0],
        getPreloadedPackage: function () { return files[1]; },
        print: function (text) { console.log(text); },
        printErr: function (text) {
          if (/^(warning|error):/.test(text)) console.warn(text); else console.log(text);
        },
        onGameFrame: function (ms) {
          if (!window.twinhandPage.firstFrameAt) window.twinhandPage.firstFrameAt = performance.now();
          if (window.twinhandPage.frameListener) window.twinhandPage.frameListener(ms);
        },
        onRuntimeInitialized: function () {
          loading.hidden = true;
          window.twinhandPage.state = 'running';
          canvas.focus();
        },
        onAbort: function (what) {
          window.twinhandPage.state = 'failed';
          showMessage('Twinhand stopped with an error (' + what + '). Reload the page to play again.');
        },
      };
      var script = document.createElement('script');
      script.src = 'twinhand.js';
      script.onerror = function () {
        window.twinhandPage.state = 'failed';
        showMessage('Twinhand could not be loaded (twinhand.js is missing). Check the connection and reload the page.');
      };
      document.body.appendChild(script);
    }).catch(function (e) {
      window.twinhandPage.state = 'failed';
      showMessage('Twinhand could not be loaded (' + e.message + '). Check the connection and reload the page.');
    });
  }

  // Browsers let sound start only from a finished tap or click (not from touchstart).
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
    document.addEventListener(type, unlockAudio, true);
  });
  // The game pauses itself while hidden; its sound pauses with it.
  document.addEventListener('visibilitychange', function () {
    var context = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (document.hidden) context.suspend(); else context.resume();
  });
  // Long presses and pinches belong to the game, not to the browser.
  ['contextmenu', 'selectstart', 'gesturestart', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); });
  });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
  window.addEventListener('error', function (e) {
    if (window.twinhandPage.state !== 'running' && window.twinhandPage.state !== 'second-tab') {
      window.twinhandPage.state = 'failed';
      showMessage('Twinhand could not start (' + (e.message || 'unknown error') + '). Reload the page to try again.');
    }
  });

  whenOnlyTab(start);
})();
