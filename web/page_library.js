// Library functions of the page build that replace emscripten's own.
mergeInto(LibraryManager.library, {
  // The drawing buffer is capped at 2 device pixels per CSS pixel: a phone at 3x fills 2.25 times
  // the pixels for a picture the eye cannot tell apart. SDL sizes the canvas from this ratio.
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, 2.0);
  },
});

mergeInto(LibraryManager.library, {
  // SDL's audio code calls these from its JavaScript without declaring them; this entry, linked in
  // by name (DEFAULT_LIBRARY_FUNCS_TO_INCLUDE), brings them along.
  twinhand_sdl_audio_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  twinhand_sdl_audio_deps: function () {},
});
