// Starts the game in the page: checks for WebGL2, makes sure this is the only tab playing (two
// tabs would each save their own copy of the progress and the last one would win), hands over to
// a new build the service worker has installed, downloads the game with a progress bar, and starts
// it. Any failure is said in the page, not left blank. window.twinhandBuild (written into
// index.html by web/tools/make_site.mjs) names this build's files.
// ?progress opens the progress page instead of the game (site/progress.js): the game's code is
// loaded, with the saved progress, but not started, and the page exports and imports progress.
// Test flags in the address: ?autoplay (the game's bot steers), ?seed=N.
(function () {
  'use strict';
  var params = new URLSearchParams(location.search);
  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var statusText = document.getElementById('status');
  var canvas = document.getElementById('canvas');
  var build = window.twinhandBuild;
  var started = false;
  var progressPage = params.has('progress');

  // The message panel is an alert: shown first, then filled, so screen readers announce it.
  function showMessage(text) {
    loading.hidden = true;
    document.getElementById('message').hidden = false;
    document.getElementById('message-text').textContent = text;
  }
  function hideMessage() { document.getElementById('message').hidden = true; }
  // The bar follows every chunk; the status line (read out by screen readers) changes in tenths.
  function setProgress(fraction, text) {
    var percent = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
    progress.style.width = percent + '%';
    progress.parentNode.setAttribute('aria-valuenow', String(percent));
    if (text && text !== statusText.textContent) statusText.textContent = text;
  }
  // A short line at the bottom of the page that does not take the finger; it goes by itself.
  var noticeTimer = 0;
  function showNotice(text) {
    var notice = document.getElementById('notice');
    notice.textContent = text;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { notice.textContent = ''; }, 10000);
  }
  window.twinhandPage = { showMessage: showMessage, showNotice: showNotice, state: 'booting', build: build && build.id };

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

  if (!build || !build.files) {
    window.twinhandPage.state = 'failed';
    showMessage('Twinhand could not be loaded (this page has no list of its files). Reload the page; ' +
      'if this stays, the site was copied without running scripts/web.');
    return;
  }

  // The service worker caches the site so the game starts without a network after the first
  // visit, and installs each new build beside this one. A build installed while this page plays
  // is said in a notice and taken over at the next launch. It is registered once the game shows
  // its first frame: its install fetches the whole site, which on a first visit would otherwise
  // share the network with the game's own download (it then mostly finds the files in the HTTP
  // cache, see sw.js).
  var workers = 'serviceWorker' in navigator ? navigator.serviceWorker : null;
  var lastUpdateCheck = Date.now();
  var workerRegistered = false;
  function registerWorker() {
    if (!workers || workerRegistered) return;
    workerRegistered = true;
    workers.register('sw.js').then(function (registration) {
      registration.addEventListener('updatefound', function () {
        var next = registration.installing;
        next.addEventListener('statechange', function () {
          if (next.state === 'installed' && workers.controller) {
            window.twinhandPage.updateReady = true;
            showNotice('A new version of Twinhand is ready. It starts the next time you open the game; your progress stays.');
          }
        });
      });
      // A tab left open for days still looks for a new build, at most once an hour.
      document.addEventListener('visibilitychange', function () {
        if (document.hidden || Date.now() - lastUpdateCheck < 3600000) return;
        lastUpdateCheck = Date.now();
        registration.update().catch(function () {});
      });
    }).catch(function (e) {
      console.log('twinhand: offline start is not available (' + e + ')');
    });
  }

  // At launch, before any of the game is loaded: a new build the service worker has installed
  // takes over, and the page loads again from it. Resolves when this build is the one to start.
  function takeOverWaitingBuild() {
    if (!workers || !workers.controller) return Promise.resolve();
    return workers.getRegistration().then(function (registration) {
      if (!registration || !registration.waiting) return;
      setProgress(0, 'Starting the new version of Twinhand\u2026');
      return new Promise(function (resolve) {
        var gaveUp = false;
        workers.addEventListener('controllerchange', function () { if (!gaveUp) location.reload(); });
        registration.waiting.postMessage('take-over');
        // Should the hand-over not happen, this build plays and the next launch tries again.
        setTimeout(function () { gaveUp = true; resolve(); }, 5000);
      });
    }).catch(function () {});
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
    // Without Web Locks: claim the game on a channel. A tab already playing answers; of two tabs
    // claiming at the same moment the earlier claim wins (ties by a random number), so exactly
    // one of them starts.
    var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('twinhand-game') : null;
    if (!channel) return start();
    var claim = { at: Date.now(), id: Math.random() };
    var beaten = false;
    channel.onmessage = function (event) {
      var data = event.data || {};
      if (data.claim) {
        if (started) channel.postMessage({ playing: true });
        else if (data.claim.at < claim.at || (data.claim.at === claim.at && data.claim.id < claim.id)) beaten = true;
        else channel.postMessage({ claim: claim });  // a tab that came later learns of the earlier claim
      }
      if (data.playing) beaten = true;
    };
    channel.postMessage({ claim: claim });
    setTimeout(function () {
      if (!beaten) return start();
      window.twinhandPage.state = 'second-tab';
      showMessage('Twinhand is already open in another tab or window. Play there, or close it and ' +
        'reload this page.');
    }, 400);
  }

  // Fetches url and hands on its body as it arrives, counting bytes for the progress bar.
  function fetchCounted(url, onBytes) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (bytes) { onBytes(bytes.byteLength); return bytes; });
      }
      var reader = response.body.getReader();
      return new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (step) {
            if (step.done) return controller.close();
            onBytes(step.value.length);
            controller.enqueue(step.value);
          });
        },
        cancel: function (reason) { return reader.cancel(reason); },
      });
    });
  }
  // Downloads url with progress; resolves to its bytes.
  function download(url, onBytes) {
    return fetchCounted(url, onBytes).then(function (body) {
      return body instanceof ArrayBuffer ? body : new Response(body).arrayBuffer();
    });
  }
  // Compiles the wasm while it downloads, where the browser can; resolves to the module.
  function compileWhileDownloading(url, onBytes) {
    return fetchCounted(url, onBytes).then(function (body) {
      if (body instanceof ArrayBuffer) return WebAssembly.compile(body);
      var response = new Response(body, { headers: { 'Content-Type': 'application/wasm' } });
      if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(response);
      return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
    });
  }

  function loadScript(src) {
    return new Promise(function (resolve, reject) {
      var script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = function () { reject(new Error(src + ' is missing')); };
      document.body.appendChild(script);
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
    takeOverWaitingBuild().then(load);
  }

  function failed(state, text) {
    window.twinhandPage.state = state;
    showMessage(text);
  }

  function load() {
    var wasm = build.files['twinhand.wasm'];
    var data = build.files['twinhand.data'];
    var total = wasm.size + data.size;
    var received = 0;
    var onBytes = function (n) {
      received += n;
      var tenths = Math.floor((received / total) * 10);
      setProgress(received / total, 'Loading\u2026 ' + tenths * 10 + '% of ' + (total / 1048576).toFixed(1) + ' MB');
    };
    var args = [];
    if (params.has('autoplay')) args.push('--bot', 'auto');
    if (params.has('seed')) args.push('--seed', params.get('seed'));
    // The wasm compiles as it arrives, beside the content download. The game's script runs as
    // soon as the content is in (its loader takes the content at once), while the wasm may still
    // be arriving; the loader then instantiates the compiled module when it is ready.
    var compiled = compileWhileDownloading(wasm.name, onBytes);
    var content = download(data.name, onBytes);
    var pageScript = progressPage ? loadScript(build.files['progress.js'].name) : Promise.resolve();
    var cannotLoad = function (e) {
      failed('failed', 'Twinhand could not be loaded (' + e.message + '). Check the connection and reload the page.');
    };
    Promise.all([compiled, content]).then(function () { setProgress(1, 'Starting\u2026'); }, cannotLoad);
    Promise.all([content, pageScript]).then(function (files) {
      window.Module = {
        canvas: canvas,
        arguments: ['--content', '/content'].concat(args),
        instantiateWasm: function (imports, onInstance) {
          compiled.then(function (module) {
            return WebAssembly.instantiate(module, imports).then(function (instance) {
              onInstance(instance, module);
            }, function (e) {
              failed('failed', 'Twinhand could not start (' + e.message + '). Reload the page to try again.');
            });
          }, function () {});  // a failed download is said above
          return {};
        },
        noInitialRun: progressPage,
        getPreloadedPackage: function () { return files[0]; },
        print: function (text) { console.log(text); },
        // The game's information lines (a ricochet's "touched", several a second on some
        // levels) stay in its log file (/data/twinhand.log): a console line costs the frame
        // its time, the more so with developer tools open.
        printErr: function (text) {
          if (/^(warning|error):/.test(text)) console.warn(text); else if (!/^info:/.test(text)) console.log(text);
        },
        onGameFrame: function (ms) {
          if (!window.twinhandPage.firstFrameAt) {
            window.twinhandPage.firstFrameAt = performance.now();
            registerWorker();
          }
          if (window.twinhandPage.frameListener) window.twinhandPage.frameListener(ms);
        },
        onRuntimeInitialized: function () {
          loading.hidden = true;
          if (progressPage) {
            window.twinhandPage.state = 'progress';
            window.twinhandProgressPage(Module);
            registerWorker();
            return;
          }
          window.twinhandPage.state = 'running';
          canvas.focus();
        },
        onAbort: function (what) {
          failed('failed', 'Twinhand stopped with an error (' + what + '). Reload the page to play again.');
        },
      };
      var script = document.createElement('script');
      script.src = build.files['twinhand.js'].name;
      script.onerror = function () {
        failed('failed', 'Twinhand could not be loaded (' + script.src + ' is missing). Check the connection and reload the page.');
      };
      document.body.appendChild(script);
    }, cannotLoad);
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
