// The page around the game: storage in IndexedDB, downloads and the share sheet, full screen, the
// back gesture, the portrait hint, and a record of the game's log for whoever drives the page.
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const warning = document.getElementById('warning');
  const loading = document.getElementById('loading');

  // What the page saw, for tests and for anyone looking in the console.
  const state = (window.dazzle = {
    log: [],            // the game's log lines
    storage: 'pending', // 'kept' (IndexedDB), or 'this visit' when the browser refused it
    syncs: 0,           // finished writes of the data folder to IndexedDB
    firstFrame: 0,      // milliseconds from the page's start to the first frame drawn
    started: 0,         // ... to the game's start (its files are in, main() is called)
    startedUp: 0,       // ... to the end of the game's start-up (main() has returned)
    frames: 0,          // frames the game has been given by the browser
    downloads: [],      // names of files offered as downloads
    shared: [],         // names of files handed to the share sheet
    opened: [],         // addresses opened in a new tab
  });

  function showWarning(text) {
    warning.textContent = text;
    warning.style.display = 'block';
    setTimeout(() => { warning.style.display = 'none'; }, 8000);
  }

  function logLine(text) {
    state.log.push(text);
    if (text.startsWith('error: ')) console.error(text);
    else if (text.startsWith('warning: ')) console.warn(text);
    else console.log(text);
  }

  function baseName(path) { return path.substring(path.lastIndexOf('/') + 1); }

  function download(name, bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type: type }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    state.downloads.push(name);
  }

  function mimeOf(name) {
    const lower = name.toLowerCase();
    if (lower.endsWith('.jpg') || lower.endsWith('.jpeg')) return 'image/jpeg';
    if (lower.endsWith('.png')) return 'image/png';
    return 'application/octet-stream';
  }

  // The data folder: IndexedDB underneath, written back after every save. One write at a time;
  // one asked for meanwhile follows it, so the last save always reaches the store.
  const DATA = '/data';
  const PICTURES = '/pictures';
  let syncing = false;
  let again = false;
  function syncData() {
    if (state.storage !== 'kept') return;
    if (syncing) { again = true; return; }
    syncing = true;
    Module.FS.syncfs(false, (err) => {
      syncing = false;
      if (err) {
        console.warn('warning: the browser did not keep the progress: ' + err);
      } else {
        state.syncs++;
      }
      if (again) { again = false; syncData(); }
    });
  }

  // Every rename and removal of the file system passes here: the game's saves end with a rename.
  function watchFiles(FS) {
    const inData = (p) => p === DATA || p.startsWith(DATA + '/');
    const rename = FS.rename;
    FS.rename = function (from, to) {
      rename.call(FS, from, to);
      if (inData(to) || inData(from)) syncData();
      // The gallery copy of a saved photo: offered as a download under the album copy's name.
      if (to.startsWith(PICTURES + '/')) {
        const name = baseName(to);
        try { download(name, FS.readFile(to), mimeOf(name)); } catch (e) { console.warn('warning: no download of ' + name + ': ' + e); }
      }
    };
    const unlink = FS.unlink;
    FS.unlink = function (p) {
      unlink.call(FS, p);
      if (inData(p)) syncData();
    };
  }

  function gameArguments() {
    const args = ['--data-dir', DATA, '--pictures-dir', PICTURES];
    const script = params.get('script');
    if (script && /^[A-Za-z0-9_\/.-]+$/.test(script) && !script.includes('..')) {
      args.push('--script', '/assets/' + script, '--shots-dir', '/shots');
    }
    const scene = params.get('scene');
    if (scene && /^[A-Za-z0-9_]+$/.test(scene)) args.push('--scene', scene);
    const seed = params.get('seed');
    if (seed && /^[0-9]+$/.test(seed)) args.push('--seed', seed);
    return args;
  }

  // The sound's context, made while the game downloads rather than when it opens its sound (a
  // slow step in some browsers: a quarter of a second in headless chromium); SDL takes it as its
  // own. It is made once the game's files are asked for (in preRun), so their download does not
  // wait for it. Browsers start it only after a tap or a key, so the first of those starts it.
  function soundContext() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return {};
    let context;
    try { context = new Context(); } catch (e) { return {}; }
    const unlock = () => {
      if (context.state !== 'suspended') return;
      context.resume().catch(() => {});
    };
    for (const type of ['pointerdown', 'touchend', 'keydown', 'mousedown']) window.addEventListener(type, unlock, true);
    return { audioContext: context };
  }

  window.Module = {
    canvas: canvas,
    SDL2: {},
    arguments: gameArguments(),
    print: logLine,
    printErr: logLine,
    dazzleEvents: [],
    preRun: [function () {
      Module.SDL2 = soundContext();
      const FS = Module.FS;
      FS.mkdir(DATA);
      FS.mkdir(PICTURES);
      FS.mkdir('/shots');
      let mounted = false;
      try {
        if (!window.indexedDB) throw new Error('no IndexedDB');
        FS.mount(Module.IDBFS, {}, DATA);
        mounted = true;
      } catch (e) {
        refused(e);
      }
      watchFiles(FS);
      if (!mounted) return;
      Module.addRunDependency('dazzle-data');
      FS.syncfs(true, (err) => {
        if (err) {
          refused(err);
        } else {
          state.storage = 'kept';
        }
        Module.removeRunDependency('dazzle-data');
      });
    }],
    onRuntimeInitialized: function () { state.started = performance.now(); },
    postRun: [function () { state.startedUp = performance.now(); }],
    onFirstFrame: function () {
      state.firstFrame = performance.now();
      loading.style.display = 'none';
    },
    onOpenUrl: function (url) {
      state.opened.push(url);
      // Checked by the game: http and https only.
      window.open(url, '_blank', 'noopener,noreferrer');
      return true;
    },
    onShare: function (path, type, text, title) {
      let bytes;
      try { bytes = Module.FS.readFile(path); } catch (e) { console.warn('warning: nothing to share at ' + path); return; }
      const name = baseName(path);
      const file = new File([bytes], name, { type: type || mimeOf(name) });
      const data = { files: [file], text: text, title: title || undefined };
      if (navigator.canShare && navigator.share && navigator.canShare(data)) {
        state.shared.push(name);
        navigator.share(data).catch((e) => { if (e.name !== 'AbortError') download(name, bytes, file.type); });
      } else {
        download(name, bytes, file.type);
      }
    },
  };

  function refused(why) {
    // A private window, or storage switched off: the game plays on and keeps this visit's progress.
    state.storage = 'this visit';
    try { Module.FS.unmount(DATA); } catch (e) { /* it was not mounted */ }
    console.warn('warning: progress is kept for this visit only: the browser refused its storage (' + why + ')');
    showWarning('This browser does not keep the game\'s progress here (a private window?): it lasts until the page closes.');
  }

  // The back gesture and the browser's back button are the game's back key: one page of our own
  // history stays ahead of the game's page, and going back to it is the key.
  history.replaceState({ dazzle: 'base' }, '');
  history.pushState({ dazzle: 'game' }, '');
  window.addEventListener('popstate', () => {
    Module.dazzleEvents.push(1);
    history.pushState({ dazzle: 'game' }, '');
  });

  // Full screen: the button, or F11.
  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
  }
  document.getElementById('fullscreen').addEventListener('click', (e) => { e.preventDefault(); toggleFullScreen(); canvas.focus(); });
  window.addEventListener('keydown', (e) => {
    if (e.key === 'F11') { e.preventDefault(); toggleFullScreen(); }
  }, true);

  // A phone held upright: the hint over the letterbox until it is turned.
  function touchDevice() { return navigator.maxTouchPoints > 0 || 'ontouchstart' in window; }
  function followOrientation() {
    document.body.classList.toggle('portrait', touchDevice() && innerHeight > innerWidth);
  }
  window.addEventListener('resize', followOrientation);
  followOrientation();

  // A hidden tab gets no frames, so the game waits; its sound waits too.
  document.addEventListener('visibilitychange', () => {
    Module.dazzleEvents.push(document.hidden ? 2 : 3);
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio) return;
    if (document.hidden) audio.suspend().catch(() => {});
    else audio.resume().catch(() => {});
  });
  canvas.focus();
})();
