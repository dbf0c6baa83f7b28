'use strict';
// The page around the program: the picture's canvas and its scaled view, the
// keyboard and the buttons, the terminal, and the waits through which the
// program's loop hands the thread back to the browser.

const pictureWidth = 640;
const pictureHeight = 350;
// The picture's shape on screen: 640 pixels across, 350 pixels of 351/256 down.
const shapeWidth = pictureWidth * 256;
const shapeHeight = pictureHeight * 351;

// The flags of one key event, as the program's host reads them.
const keyFlags = { press: 1, repeat: 2, shift: 4, ctrl: 8, alt: 16 };
// The host's answers.
const keyAnswer = { notTaken: 0, taken: 1, saveScreenshot: 2, toggleFullscreen: 3 };
// A script opened from a file waits here across the reload that runs it.
const scriptFromFileKey = 'vibrated-pendulum-script';

// The page's own shortcuts, with Alt: keys the program has no use for.
const pageShortcuts = { KeyP: 'phase', KeyR: 'record', KeyT: 'trajectory' };
const modifierKeys = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock']);

// The keys the picture keeps while it has the focus: the keys the program
// acts on or waits for, Break and Pause, and the page's own few. Every other
// combination is the browser's: Tab moves the focus on, the function keys
// reload, go full screen or open the tools, and Ctrl, Alt and the system key
// with a key are the browser's shortcuts (copy, find, zoom, back...).
function pictureKeepsKey(event) {
  if (event.key === 'Tab' || /^F\d+$/.test(event.key) || event.metaKey) return false;
  if (['Pause', 'ScrollLock', 'PrintScreen'].includes(event.code)) return true;
  // AltGr types characters on many layouts, and reports Ctrl and Alt held.
  if (event.getModifierState('AltGraph')) return true;
  if (event.altKey) return event.key === 'Enter' || event.code in pageShortcuts;
  return !event.ctrlKey;
}

// The buttons' keys, as the browser would report them.
const buttonKeys = {
  a: { key: 'a', code: 'KeyA' },
  b: { key: 'b', code: 'KeyB' },
  h: { key: 'h', code: 'KeyH' },
  k: { key: 'k', code: 'KeyK' },
  c: { key: 'c', code: 'KeyC' },
  e: { key: 'e', code: 'KeyE' },
  Break: { key: 'Cancel', code: 'Pause', ctrl: true },
  Pause: { key: 'Pause', code: 'Pause' },
  any: { key: ' ', code: 'Space' },
};

class Page {
  constructor() {
    this.picture = new ShownPicture('picture', 'view');
    this.phaseView = new ShownPicture('phase-picture', 'phase-view');
    this.phaseViewButton = document.querySelector('button[data-command=phase]');
    this.paletteWords = new Uint32Array(16);
    this.screen = document.getElementById('screen');
    this.terminal = document.getElementById('terminal');
    this.status = document.getElementById('status');
    this.hint = document.getElementById('hint');
    this.hintText = this.hint.textContent;
    this.spokenScreen = document.getElementById('spoken-screen');
    this.spokenReadout = document.getElementById('spoken-readout');
    this.readout = { amplitude: 0, timeStep: 0, paused: false };
    this.waiting = false;
    this.host = 0;
    this.wakeOnKeyEvent = null;
    this.graphicsMode = false;
    this.params = new URLSearchParams(window.location.search);
    // What tests and lessons read: see window.vibratedPendulum.
    this.screenshots = new Map();
    this.recordings = new Map();
    this.recordingChunks = [];
    this.texts = new Map();
    this.transcript = '';
    this.framesShown = 0;
    this.framesCleared = 0;
    this.failure = null;
    this.refused = false;
    this.failOnPurpose = false;
    this.exitStatus = null;
    this.refused = false;
    this.firstPictureMs = null;
    this.wasmBinary = embeddedWasm();
  }

  start() {
    this.screen.addEventListener('keydown', (event) => this.onKey(event, true));
    this.screen.addEventListener('keyup', (event) => this.onKey(event, false));
    // A tap (or a click) on the picture is a key for a waiting screen.
    this.screen.addEventListener('click', () => this.pressButtonKey(buttonKeys.any));
    // The screen area changes with the window, full screen, and the terminal
    // below it growing.
    new ResizeObserver(() => this.fitView()).observe(this.screen);
    for (const button of document.querySelectorAll('#buttons button')) {
      // A button never takes the focus, so the keyboard stays with the program.
      button.addEventListener('mousedown', (event) => event.preventDefault());
      button.addEventListener('click', () => this.onButton(button));
    }
    document.getElementById('restart').addEventListener('click', () => window.location.reload());
    this.startScriptsFromFiles();
    this.showExperiment();
    this.offerDiagram();
    if (this.openedFromDisk()) this.explainDisk();
    this.keepForOffline();
    this.fitView();
    this.screen.focus();
  }

  // The address's options.
  // -1: the address gives no pace, so the program keeps its own. Text that
  // is no whole number comes back as one above any pace the program allows,
  // so that the program refuses it with the message that names the range.
  requestedFps() {
    const text = this.params.get('fps');
    if (text === null) return -1;
    return /^\d{1,4}$/.test(text) ? Number(text) : 100000;
  }

  // A lesson's link says what its experiment shows; the starting values
  // given are the form's, and the form starts a run with the ones filled in
  // (the program checks them, as its command line does).
  showExperiment() {
    const caption = document.getElementById('caption');
    const text = this.params.get('caption');
    if (text) {
      caption.textContent = text;
      caption.hidden = false;
    }
    const form = document.getElementById('start-values');
    for (const input of form.elements) {
      if (input.name && this.params.has(input.name)) {
        input.value = this.params.get(input.name);
        // Open, so that the values the run started from (or the one
        // refused) are in sight.
        form.parentElement.open = true;
      }
    }
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      const params = new URLSearchParams();
      for (const input of form.elements) {
        if (input.name && input.value.trim() !== '') params.set(input.name, input.value.trim());
      }
      if (this.params.has('fps')) params.set('fps', this.params.get('fps'));
      window.location.search = params.toString();
    });
  }

  // The diagram's form brings its script (diagram_panel.js), and that its
  // workers, when it is first opened, so that the page's own load stays as
  // small. The self-contained page has neither beside it.
  offerDiagram() {
    document.getElementById('diagram').addEventListener('toggle', () => {
      if (this.wasmBinary) {
        document.getElementById('diagram-status').textContent = 'The diagram runs in workers ' +
          'loaded from files beside index.html: open the page from its web server ' +
          '(index.html, scripts/run --web) to draw it.';
        return;
      }
      const script = document.createElement('script');
      script.src = 'diagram-panel.js';
      document.body.append(script);
    }, { once: true });
  }

  requestedScript() {
    return this.scriptFromFile ?? this.params.get('script');
  }

  // A script too long for an address comes from a file, picked or dropped on
  // the page. The program reads its script as it starts, so the page starts
  // again with the file's text kept for that start alone.
  startScriptsFromFiles() {
    try {
      this.scriptFromFile = sessionStorage.getItem(scriptFromFileKey);
      sessionStorage.removeItem(scriptFromFileKey);
    } catch {
      this.scriptFromFile = null;
    }
    const picker = document.getElementById('script-file');
    picker.addEventListener('change', () => {
      if (picker.files.length > 0) this.runScriptFile(picker.files[0]);
    });
    document.addEventListener('dragover', (event) => event.preventDefault());
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      const file = event.dataTransfer.files[0];
      if (file) this.runScriptFile(file);
    });
  }

  async runScriptFile(file) {
    const text = await file.text();
    try {
      sessionStorage.setItem(scriptFromFileKey, text);
    } catch {
      this.status.textContent = 'The script ' + file.name + ' (' + file.size +
        ' bytes) is too large for the page to keep; run it with --headless instead.';
      return;
    }
    window.location.reload();
  }

  refuse(message) {
    this.refused = true;
    this.status.textContent = 'The program cannot start: ' + message;
  }

  attachHost(host) {
    this.host = host;
  }

  runEnded(status) {
    this.exitStatus = status;
    this.runOver();
    // A refusal has said why already; any other status but 0 is a failure.
    if (!this.refused) {
      this.status.textContent = 'The run has ended' +
        (status === 0 ? '.' : ' after an error (exit status ' + status + ').');
    }
    // Starting again would only refuse the same address again.
    if (!this.refused) this.offerRestart();
  }

  // Served, the page keeps its files for a visit with no network (the
  // self-contained page needs no help for that).
  keepForOffline() {
    if (this.wasmBinary || !('serviceWorker' in navigator) || window.location.protocol === 'file:') return;
    navigator.serviceWorker.register('service-worker.js').catch((error) => {
      console.warn('The page cannot be kept for offline use: ' + error);
    });
  }

  // A browser lets a page opened from a disk load no file beside it, and
  // index.html loads the program from one.
  openedFromDisk() {
    return window.location.protocol === 'file:' && !this.wasmBinary;
  }

  explainDisk() {
    this.status.textContent = 'This page loads the program from files beside it, which a ' +
      'browser allows only from a web server. Opened from a disk, use vibrated-pendulum.html, ' +
      'the same page with the program inside it.';
  }

  // The keys have nothing left to reach.
  runOver() {
    this.host = 0;
    this.wakeOnKeyEvent = null;
    this.setHint('');
    for (const button of document.querySelectorAll('#buttons button[data-key]')) button.disabled = true;
  }

  // The focus goes to the message, not to the button: a key still held from
  // the run must not start it again.
  offerRestart() {
    document.getElementById('restart').hidden = false;
    this.status.focus();
  }

  showPicture(pixels, paletteRgb, left, top, width, height) {
    this.picture.show(pixels, paletteWords(paletteRgb, this.paletteWords), left, top, width, height);
    if (this.firstPictureMs === null) this.firstPictureMs = performance.now();
  }

  // The phase view, drawn by the program as the window's, beside the picture.
  showPhaseView(pixels, paletteRgb, left, top, width, height) {
    this.phaseView.show(pixels, paletteWords(paletteRgb, this.paletteWords), left, top, width, height);
  }

  togglePhaseView() {
    if (this.host) Module._vp_web_toggle_phase_view(this.host);
  }

  // The button is a toggle: pressed while the view is shown.
  phaseViewShown(shown) {
    this.phaseView.view.hidden = !shown;
    this.phaseViewButton.setAttribute('aria-pressed', String(shown));
    this.fitView();
  }

  showGraphicsMode(shown) {
    this.graphicsMode = shown;
    document.body.classList.toggle('text-mode', !shown);
  }

  clearTerminal() {
    this.terminal.textContent = '';
  }

  writeTerminal(text) {
    this.terminal.textContent += text;
    this.terminal.scrollTop = this.terminal.scrollHeight;
  }

  // What the console writes over the picture also reads as a terminal's
  // lines beside it; in the text mode it is on the terminal already.
  echoConsole(text) {
    this.transcript += text;
    if (this.graphicsMode) this.writeTerminal(text);
  }

  frameShown(frame, cleared, amplitude, timeStep) {
    this.framesShown = frame;
    this.followReadout(amplitude, timeStep);
    if (cleared) ++this.framesCleared;
  }

  // The program stopped by other means than its own ending: an abort (out of
  // memory, a failed load) or an exception nothing caught. The page says so
  // and offers a fresh start, never a silently frozen picture.
  programFailed(what) {
    if (this.failure !== null || this.exitStatus !== null) return;
    this.failure = String(what || 'unknown cause');
    this.runOver();
    this.showRecording(false);
    if (this.openedFromDisk()) return this.explainDisk();
    this.status.textContent = 'The program stopped unexpectedly (' + this.failure +
      '). Nothing more will happen on this page until it starts again.';
    this.offerRestart();
  }

  keepScreenshot(name, pixels) {
    this.screenshots.set(name, pixels);
  }

  keepText(name, text) {
    this.texts.set(name, text);
  }

  // A hidden page draws nothing and nobody watches it: the run waits until
  // it is shown again (and the host's pacing then goes on from that moment).
  sleepUntil(timeMs, wakeUp) {
    if (document.hidden) {
      const onShown = () => {
        if (document.hidden) return;
        document.removeEventListener('visibilitychange', onShown);
        wakeUp();
      };
      document.addEventListener('visibilitychange', onShown);
      return;
    }
    setTimeout(wakeUp, Math.max(0, timeMs - performance.now()));
  }

  // held: the run is paused; otherwise a screen waits for a key.
  waitForKeyEvent(held, wakeUp) {
    this.wakeOnKeyEvent = wakeUp;
    if (held) {
      this.setReadout({ paused: true });
      this.setHint('Paused: press a key or tap the picture to go on.');
    } else if (!this.waiting) {
      this.waiting = true;
      this.setText(this.spokenScreen, this.screenText());
      this.setHint('Press a key or tap the picture to go on.');
    }
  }

  // A screen reader hears A and the time step as the readout shows them,
  // each time they change, and whether the run is paused. Called at every
  // frame, it reads and writes nothing of the page unless something changed.
  followReadout(amplitude, timeStep) {
    if (this.waiting) {
      this.waiting = false;
      this.setText(this.spokenScreen, '');
    }
    this.setHint('');
    const readout = this.readout;
    if (amplitude !== readout.amplitude || timeStep !== readout.timeStep || readout.paused) {
      this.setReadout({ amplitude, timeStep, paused: false });
    }
  }

  setReadout(change) {
    const readout = { ...this.readout, ...change };
    if (readout.amplitude === this.readout.amplitude && readout.timeStep === this.readout.timeStep &&
        readout.paused === this.readout.paused) return;
    this.readout = readout;
    this.setText(this.spokenReadout, 'A = ' + readout.amplitude.toPrecision(4) * 1 +
      ', time step = ' + readout.timeStep.toPrecision(4) * 1 + (readout.paused ? ', paused' : ''));
  }

  // The text of the screen read back from the picture, its lines without
  // the cells that hold no character.
  screenText() {
    const text = this.textOnScreen() ?? '';
    return text.split('\n').slice(0, 25).map((line) => line.replaceAll('\u2591', ' ').trim())
      .filter((line) => line !== '').join('\n');
  }

  setText(element, text) {
    if (element.textContent !== text) element.textContent = text;
  }

  setHint(text) {
    if (this.hintText === text) return;
    this.hintText = text;
    this.hint.textContent = text;
  }

  // A message to itself is the quickest way through the browser's own tasks
  // (timers of 0 ms are stretched to 4 ms once they nest).
  yieldToBrowser(wakeUp) {
    if (!this.yieldChannel) {
      this.yieldChannel = new MessageChannel();
      this.yieldChannel.port1.onmessage = () => this.yieldWakeUp();
    }
    this.yieldWakeUp = wakeUp;
    this.yieldChannel.port2.postMessage(null);
  }

  onKey(event, press) {
    if (event.isComposing || !pictureKeepsKey(event)) return;
    if (event.altKey && event.code in pageShortcuts) {
      event.preventDefault();
      if (press && !event.repeat) this.runCommand(pageShortcuts[event.code]);
      return;
    }
    const answer = this.sendKey({
      key: event.key, code: event.code, press, repeat: event.repeat,
      shift: event.shiftKey, ctrl: event.ctrlKey, alt: event.altKey,
    });
    if (answer !== keyAnswer.notTaken && !modifierKeys.has(event.key)) event.preventDefault();
  }

  onButton(button) {
    if (button.dataset.command) return this.runCommand(button.dataset.command);
    this.pressButtonKey(buttonKeys[button.dataset.key]);
  }

  runCommand(command) {
    if (command === 'fullscreen') return this.toggleFullscreen();
    if (command === 'phase') return this.togglePhaseView();
    if (command === 'screenshot') return this.saveScreenshot();
    if (command === 'record') return this.toggleRecording();
    if (command === 'trajectory') return this.saveTrajectory();
  }

  pressButtonKey(key) {
    this.sendKey({ ...key, press: true });
    this.sendKey({ ...key, press: false });
  }

  sendKey(key) {
    if (!this.host) return keyAnswer.notTaken;
    const flags = (key.press ? keyFlags.press : 0) | (key.repeat ? keyFlags.repeat : 0) |
      (key.shift ? keyFlags.shift : 0) | (key.ctrl ? keyFlags.ctrl : 0) |
      (key.alt ? keyFlags.alt : 0);
    const answer = withCStrings([key.key, key.code],
                                (name, code) => Module._vp_web_key_event(this.host, flags, name, code));
    if (answer === keyAnswer.saveScreenshot) this.saveScreenshot();
    if (answer === keyAnswer.toggleFullscreen) this.toggleFullscreen();
    if (answer === keyAnswer.taken && this.wakeOnKeyEvent) {
      const wakeUp = this.wakeOnKeyEvent;
      this.wakeOnKeyEvent = null;
      setTimeout(wakeUp, 0);
    }
    return answer;
  }

  textOnScreen() {
    if (!this.host) return null;
    return Module.UTF8ToString(Module._vp_web_text_on_screen(this.host));
  }

  // The whole page goes full screen, its buttons with the picture: on a
  // whiteboard they are the keyboard.
  toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }

  // The program gives the picture at the export size, as the window's Print
  // Screen saves it.
  saveScreenshot() {
    if (this.host) Module._vp_web_save_screenshot(this.host);
  }

  savePicture(pixels, width, height, paletteRgb) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d');
    const image = context.createImageData(width, height);
    const words = new Uint32Array(image.data.buffer);
    const palette = paletteWords(paletteRgb);
    for (let i = 0; i < words.length; ++i) words[i] = palette[pixels[i] & 15];
    context.putImageData(image, 0, 0);
    canvas.toBlob((blob) => download(blob, 'vibrated-pendulum.png'), 'image/png');
  }

  // The program records, as the native program does: the same GIF bytes.
  toggleRecording() {
    if (!this.host) return;
    this.showRecording(Module._vp_web_toggle_recording(this.host) !== 0);
  }

  showRecording(running) {
    const button = document.querySelector('button[data-command=record]');
    button.firstChild.textContent = running ? 'stop recording' : 'record';
    button.setAttribute('aria-pressed', String(running));
  }

  recordingBytes(bytes) {
    this.recordingChunks.push(bytes);
  }

  // A script's recording is kept for the page's readers; the button's is
  // saved, unless it caught no picture at all.
  recordingFinished(name, made) {
    const chunks = this.recordingChunks;
    this.recordingChunks = [];
    if (name !== '') {
      const bytes = new Uint8Array(chunks.reduce((total, chunk) => total + chunk.length, 0));
      let at = 0;
      for (const chunk of chunks) {
        bytes.set(chunk, at);
        at += chunk.length;
      }
      this.recordings.set(name, bytes);
      return;
    }
    this.showRecording(false);
    if (made) download(new Blob(chunks, { type: 'image/gif' }), 'vibrated-pendulum.gif');
  }

  // The program writes the file of the frames it keeps, and hands it to
  // saveTrajectoryText.
  saveTrajectory() {
    Module._vp_web_save_trajectory();
  }

  saveTrajectoryText(bytes) {
    download(new Blob([bytes], { type: 'text/csv' }), 'vibrated-pendulum-trajectory.csv');
  }

  // The picture at its 4:3 shape, letter-boxed in the screen area; with the
  // phase view, the two side by side, or on a portrait screen one below the
  // other in an area of their shape (the page scrolls to the buttons).
  fitView() {
    const views = this.phaseView.view.hidden ? [this.picture] : [this.picture, this.phaseView];
    const stacked = views.length > 1 && window.innerHeight > window.innerWidth;
    document.body.classList.toggle('phase-below', stacked);
    const box = this.screen.getBoundingClientRect();
    const size = stacked ? shapeWithin(box.width, box.height / views.length)
      : shapeWithin(box.width / views.length, box.height);
    const left = (box.width - (stacked ? 1 : views.length) * size.width) / 2;
    const top = (box.height - (stacked ? views.length : 1) * size.height) / 2;
    views.forEach((shown, i) => shown.fit(size, left + (stacked ? 0 : i * size.width),
                                          top + (stacked ? i * size.height : 0)));
  }
}

// The largest size of the picture's 4:3 shape within a width and a height.
function shapeWithin(width, height) {
  const shapedHeight = width * shapeHeight / shapeWidth;
  if (shapedHeight <= height) return { width, height: shapedHeight };
  return { width: height * shapeWidth / shapeHeight, height };
}

// A 640 x 350 picture of the program's (the picture, the phase view): a
// canvas of its pixels and the view of it that the page shows. Only what
// changed since the last picture is put on the canvas and its view: a
// frame of the animation changes a small part of the picture, and the
// browser's work grows with the area it is given.
class ShownPicture {
  constructor(canvasId, viewId) {
    this.canvas = document.getElementById(canvasId);
    this.context = this.canvas.getContext('2d');
    this.image = this.context.createImageData(pictureWidth, pictureHeight);
    this.words = new Uint32Array(this.image.data.buffer);
    this.view = document.getElementById(viewId);
    this.viewContext = this.view.getContext('2d');
  }

  show(pixels, palette, left, top, width, height) {
    const words = this.words;
    for (let y = top; y < top + height; ++y) {
      for (let i = y * pictureWidth + left, end = i + width; i < end; ++i) {
        words[i] = palette[pixels[i] & 15];
      }
    }
    this.context.putImageData(this.image, 0, 0, left, top, width, height);
    this.drawView(left, top, width, height);
  }

  // The view at `size` (CSS pixels) with its top left corner at (left, top)
  // in the screen area, pre-scaled to whole multiples at least as large as
  // the final size.
  fit(size, left, top) {
    const ratio = window.devicePixelRatio || 1;
    const across = Math.max(1, Math.ceil(size.width * ratio / pictureWidth));
    const down = Math.max(1, Math.ceil(size.height * ratio / pictureHeight));
    this.view.width = pictureWidth * across;
    this.view.height = pictureHeight * down;
    this.view.style.width = Math.floor(size.width) + 'px';
    this.view.style.height = Math.floor(size.height) + 'px';
    this.view.style.left = Math.floor(left) + 'px';
    this.view.style.top = Math.floor(top) + 'px';
    this.drawView();
  }

  // A rectangle of the picture (all of it by default) into the view, each
  // pixel repeated the view's whole number of times.
  drawView(left = 0, top = 0, width = pictureWidth, height = pictureHeight) {
    const across = this.view.width / pictureWidth;
    const down = this.view.height / pictureHeight;
    this.viewContext.imageSmoothingEnabled = false;
    this.viewContext.drawImage(this.canvas, left, top, width, height,
                               left * across, top * down, width * across, height * down);
  }
}

// The 16 colours as the canvas's words (red in the lowest byte, opaque).
function paletteWords(paletteRgb, words = new Uint32Array(16)) {
  for (let i = 0; i < 16; ++i) {
    words[i] = 0xff000000 | paletteRgb[3 * i + 2] << 16 | paletteRgb[3 * i + 1] << 8 | paletteRgb[3 * i];
  }
  return words;
}

function withCStrings(texts, use) {
  const pointers = texts.map((text) => {
    const size = Module.lengthBytesUTF8(text) + 1;
    const pointer = Module._malloc(size);
    Module.stringToUTF8(text, pointer, size);
    return pointer;
  });
  try {
    return use(...pointers);
  } finally {
    pointers.forEach((pointer) => Module._free(pointer));
  }
}

function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// The self-contained page carries the program's code in a data block.
function embeddedWasm() {
  const block = document.getElementById('embedded-wasm');
  if (!block) return undefined;
  const text = atob(block.textContent.trim());
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

function base64(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  }
  return btoa(text);
}

const page = new Page();
// eslint-disable-next-line no-var
var Module = {
  page,
  wasmBinary: page.wasmBinary,
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  onAbort: (what) => page.programFailed(what),
};
// An exception that leaves the program surfaces in whichever browser task
// resumed it.
window.addEventListener('error', (event) => {
  // The browser's note that a resize took two layouts is no failure.
  if (!String(event.message).includes('ResizeObserver')) {
    page.programFailed(event.message);
  }
});
window.addEventListener('unhandledrejection', (event) => page.programFailed(event.reason));

// What tests and lessons may read of a run.
window.vibratedPendulum = {
  screenshot: (name) => {
    const pixels = page.screenshots.get(name);
    return pixels === undefined ? null : base64(pixels);
  },
  text: (name) => page.texts.get(name) ?? null,
  keptNames: () => [...page.screenshots.keys(), ...page.texts.keys(), ...page.recordings.keys()].sort(),
  // A script's GIF recording, base64.
  recording: (name) => {
    const bytes = page.recordings.get(name);
    return bytes === undefined ? null : base64(bytes);
  },
  textOnScreen: () => page.textOnScreen(),
  transcript: () => page.transcript,
  terminal: () => page.terminal.textContent,
  exitStatus: () => page.exitStatus,
  framesShown: () => page.framesShown,
  framesCleared: () => page.framesCleared,
  firstPictureMs: () => page.firstPictureMs,
  // Held, or at a screen that waits for a key: nothing runs until one comes.
  waitsForKey: () => page.wakeOnKeyEvent !== null,
  status: () => page.status.textContent,
  failure: () => page.failure,
  trajectoryLines: () => Module._vp_web_trajectory_frames(),
  // For tests: the program aborts at its next wait, as it would on running
  // out of memory.
  failOnPurpose: () => {
    page.failOnPurpose = true;
  },
};

page.start();
