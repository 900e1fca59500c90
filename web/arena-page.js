// The page around the game: loading progress, the WebGL 2 check, the log on
// the console, full screen and landscape on the first tap, the service worker.
(function () {
  'use strict';
  var status = document.getElementById('status');
  var bar = document.querySelector('#bar div');
  var loading = document.getElementById('loading');
  window.arenaPage = { phase: 'download', firstFrameMs: null, errors: 0 };

  function show(text, fraction) {
    status.textContent = text;
    if (fraction !== undefined) bar.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
  }

  if (!document.createElement('canvas').getContext('webgl2')) {
    show('Nextbot Arena needs WebGL 2, which this browser does not offer: try a current Chrome, Firefox or Safari.');
    document.getElementById('bar').remove();
    window.arenaPage.phase = 'no-webgl2';
    return;
  }

  // The game's log: spdlog lines name their level.
  function log(text) {
    if (/\] \[(error|critical)\]/.test(text) || /^arena: error/.test(text)) { window.arenaPage.errors++; console.error(text); }
    else if (/\] \[warning\]/.test(text)) console.warn(text);
    else console.log(text);
    if (window.arenaPage.firstFrameMs === null && text.indexOf('first frame on screen') >= 0) {
      window.arenaPage.firstFrameMs = performance.now(); // since the page was opened
      window.arenaPage.phase = 'running';
      loading.classList.add('gone');
    }
  }

  var canvas = document.getElementById('canvas');
  var args = ['--assets', '/assets', '--data-dir', '/data'];
  // ?seed=N: the same match again (shared links, tests).
  var seed = new URLSearchParams(location.search).get('seed');
  if (seed && /^[0-9]{1,19}$/.test(seed)) args.push('--seed', seed);

  // SDL cancels every touch so that the browser neither scrolls nor zooms; a
  // touch the browser has already made uncancellable (one that starts while
  // it is busy with a previous gesture) would only log an error.
  if (window.TouchEvent) {
    var cancel = Event.prototype.preventDefault;
    TouchEvent.prototype.preventDefault = function () { if (this.cancelable) cancel.call(this); };
  }
  var total = 0;
  window.Module = {
    canvas: canvas,
    arguments: args,
    print: log,
    printErr: log,
    // "Downloading data... (12/34)" from the data package's loader.
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) show('Downloading… ' + Math.round(m[1] / 1048576) + ' of ' + Math.round(m[2] / 1048576) + ' MB', m[1] / m[2]);
    },
    monitorRunDependencies: function (left) {
      total = Math.max(total, left);
      if (left === 0) show('Loading the game…', 1);
    },
    onRuntimeInitialized: function () {
      window.arenaPage.phase = 'starting';
      show('Loading the game…', 1);
      // Two frames, so that the text is on screen before the start-up runs.
      requestAnimationFrame(function () {
        requestAnimationFrame(function () { Module.callMain(Module.arguments); });
      });
    },
    onAbort: function (what) {
      window.arenaPage.phase = 'failed';
      loading.classList.remove('gone');
      show('The game stopped: ' + what + '. Reload the page to start again.');
    }
  };

  // Full screen and landscape on the first tap: browsers allow both only
  // from a user's gesture.
  function firstTap() {
    window.removeEventListener('touchend', firstTap, true);
    var el = document.documentElement;
    var request = el.requestFullscreen || el.webkitRequestFullscreen;
    if (!request || document.fullscreenElement) return;
    Promise.resolve(request.call(el, { navigationUI: 'hide' })).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function () { /* refused: play in the window as it is */ });
  }
  window.addEventListener('touchend', firstTap, true);

  // The phone's keyboard for the game's text fields, which are drawn in the
  // canvas: while one is edited the game calls arenaTextEntry(1), and the
  // hidden input takes the focus. What is typed there goes to the game one
  // code point at a time, 8 and 13 for Backspace and Enter; any edit is sent
  // as Backspaces back to where the old and new text part, then the rest.
  // One space stays in front, so that a Backspace always deletes something.
  var entry = document.getElementById('text-entry');
  var entryWanted = false, entryText = ' ';
  function resetEntry() {
    entry.value = entryText = ' ';
    entry.setSelectionRange(1, 1);
  }
  function sendCode(code) {
    if (window.Module && Module._arena_text_entry_key) Module._arena_text_entry_key(code);
  }
  entry.addEventListener('input', function (e) {
    var before = Array.from(entryText), after = Array.from(entry.value), same = 0;
    while (same < before.length && same < after.length && before[same] === after[same]) same++;
    for (var i = same; i < before.length; i++) sendCode(8);
    for (var j = same; j < after.length; j++) sendCode(after[j].codePointAt(0));
    entryText = entry.value;
    if (!e.isComposing && (entryText[0] !== ' ' || entryText.length > 64)) resetEntry();
  });
  // The input's keys are its own: the game's key handling on the window gets
  // none of them (it would take the same text twice), only Enter.
  ['keydown', 'keypress', 'keyup'].forEach(function (type) {
    entry.addEventListener(type, function (e) {
      e.stopPropagation();
      if (type === 'keydown' && (e.key === 'Enter' || e.key === 'Tab')) {
        e.preventDefault();
        if (e.key === 'Enter') sendCode(13);
      }
    });
  });
  window.arenaTextEntry = function (on) {
    entryWanted = !!on;
    if (entryWanted) {
      resetEntry();
      entry.focus({ preventScroll: true });
    } else if (document.activeElement === entry) {
      entry.blur();
    }
  };
  // Some browsers open the keyboard only for a focus inside a tap's own
  // handler (Safari): a tap while a field is edited focuses the input again.
  window.addEventListener('touchend', function () {
    if (entryWanted && document.activeElement !== entry) entry.focus({ preventScroll: true });
  }, true);

  // Offline play: a service worker keeps every file (secure origins only:
  // https, or localhost).
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('no offline copy: ' + e); });
  }

  var script = document.createElement('script');
  script.src = 'arena.js';
  document.body.appendChild(script);
})();
