// The page's side of the host: each function forwards to the page object
// (page.js), which owns the canvas, the terminal and the waits.
mergeInto(LibraryManager.library, {
  // The test hook's abort, at a point where the program waits, as an abort
  // of the program's own would come.
  $vpAbortIfAsked: function () {
    if (Module.page.failOnPurpose) abort('failed on purpose, for a test');
  },
  vp_page_requested_fps: function () {
    return Module.page.requestedFps();
  },
  vp_page_requested_script: function (length) {
    var script = Module.page.requestedScript();
    if (script === null) return 0;
    var size = lengthBytesUTF8(script) + 1;
    var text = _malloc(size);
    stringToUTF8(script, text, size);
    HEAPU32[length >> 2] = size - 1;
    return text;
  },
  vp_page_address_option: function (name, length) {
    var text = Module.page.params.get(UTF8ToString(name));
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    HEAPU32[length >> 2] = size - 1;
    return copy;
  },
  vp_page_refuse: function (message) {
    Module.page.refuse(UTF8ToString(message));
  },
  vp_page_attach_host: function (host) {
    Module.page.attachHost(host);
  },
  vp_page_run_ended: function (status) {
    Module.page.runEnded(status);
  },
  vp_page_show_picture: function (pixels, paletteRgb, left, top, width, height) {
    Module.page.showPicture(HEAPU8.subarray(pixels, pixels + 640 * 350),
                            HEAPU8.subarray(paletteRgb, paletteRgb + 48), left, top, width, height);
  },
  vp_page_show_phase_view: function (pixels, paletteRgb, left, top, width, height) {
    Module.page.showPhaseView(HEAPU8.subarray(pixels, pixels + 640 * 350),
                              HEAPU8.subarray(paletteRgb, paletteRgb + 48), left, top, width, height);
  },
  vp_page_phase_view_shown: function (shown) {
    Module.page.phaseViewShown(shown !== 0);
  },
  vp_page_show_graphics_mode: function (shown) {
    Module.page.showGraphicsMode(shown !== 0);
  },
  vp_page_clear_terminal: function () {
    Module.page.clearTerminal();
  },
  vp_page_write_terminal: function (text, length) {
    Module.page.writeTerminal(UTF8ToString(text, length));
  },
  vp_page_echo_console: function (text, length) {
    Module.page.echoConsole(UTF8ToString(text, length));
  },
  vp_page_frame_shown: function (frame, cleared, amplitude, timeStep) {
    Module.page.frameShown(frame, cleared !== 0, amplitude, timeStep);
  },
  vp_page_save_trajectory: function (text, length) {
    Module.page.saveTrajectoryText(HEAPU8.slice(text, text + length));
  },
  vp_page_save_picture: function (pixels, width, height, paletteRgb) {
    Module.page.savePicture(HEAPU8.subarray(pixels, pixels + width * height), width, height,
                            HEAPU8.subarray(paletteRgb, paletteRgb + 48));
  },
  vp_page_keep_screenshot: function (name, pixels, length) {
    Module.page.keepScreenshot(UTF8ToString(name), HEAPU8.slice(pixels, pixels + length));
  },
  vp_page_keep_text: function (name, text, length) {
    Module.page.keepText(UTF8ToString(name),
                         UTF8ToString(text, length));
  },
  vp_page_recording_bytes: function (bytes, length) {
    Module.page.recordingBytes(HEAPU8.slice(bytes, bytes + length));
  },
  vp_page_recording_finished: function (name, made) {
    Module.page.recordingFinished(UTF8ToString(name), made !== 0);
  },
  vp_page_sleep_until__deps: ['$vpAbortIfAsked'],
  vp_page_sleep_until: function (timeMs) {
    vpAbortIfAsked();
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.sleepUntil(timeMs, wakeUp);
    });
  },
  vp_page_wait_for_key_event__deps: ['$vpAbortIfAsked'],
  vp_page_wait_for_key_event: function (held) {
    vpAbortIfAsked();
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.waitForKeyEvent(held !== 0, wakeUp);
    });
  },
  vp_page_yield__deps: ['$vpAbortIfAsked'],
  vp_page_yield: function () {
    vpAbortIfAsked();
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.yieldToBrowser(wakeUp);
    });
  },
});
