// The command-line game under node reads the host's files (NODERAWFS); it also takes the
// environment node was started with, which emscripten does not pass on by itself.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var name of ['HOME', 'XDG_DATA_HOME', 'TWINHAND_CONTENT']) {
    if (process.env[name] !== undefined) ENV[name] = process.env[name];
  }
});
