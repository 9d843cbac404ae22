// The page around the game: loads the files into the virtual file system, keeps the save folder
// in IndexedDB, hands the query's arg= parameters to the program and forwards its output to the
// console. emcc's own page is not used (its minified form breaks with this emscripten).
(function () {
  'use strict';

  const kDesignWidth = 640, kDesignHeight = 1120;  // the game's canvas, letterboxed in the element
  const kSaveFolder = '/save';

  const args = new URLSearchParams(location.search).getAll('arg');
  const walkthrough = args.includes('--walkthrough');
  const canvas = document.getElementById('canvas');
  const note = document.getElementById('note');

  const soramine = {
    status: 'loading',
    exitCode: undefined,
    // A point of the game's canvas (origin at the centre, y up) in CSS pixels of the page.
    designToPage(x, y) {
      const r = canvas.getBoundingClientRect();
      const scale = Math.min(r.width / kDesignWidth, r.height / kDesignHeight);
      return { x: r.left + r.width / 2 + x * scale, y: r.top + r.height / 2 - y * scale };
    },
    // Resolves once the save folder, as it is now, is in IndexedDB.
    saved() { return writeBack(); },
  };
  window.soramine = soramine;

  function fail(message) {
    soramine.status = 'error';
    note.textContent = 'エラー: ' + message;
    console.error('soramine: ' + message);
  }

  // Write-backs run one after another, so a later save is never overtaken by an earlier one.
  let chain = Promise.resolve();
  let mounted = false;
  function writeBack() {
    if (!mounted) return Promise.resolve();
    chain = chain.then(() => new Promise((resolve) => {
      Module.FS.syncfs(false, (err) => {
        if (err) console.error('soramine: the save folder could not be written to IndexedDB: ' + err);
        resolve();
      });
    }));
    return chain;
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') writeBack();
  });
  window.addEventListener('pagehide', () => { writeBack(); });

  async function fetchBytes(path) {
    const reply = await fetch(path);
    if (!reply.ok) throw new Error(path + ': HTTP ' + reply.status);
    return new Uint8Array(await reply.arrayBuffer());
  }

  function writeFile(path, bytes) {
    const FS = Module.FS;
    const parts = path.split('/').filter(Boolean);
    let dir = '';
    for (const part of parts.slice(0, -1)) {
      dir += '/' + part;
      try { FS.mkdir(dir); } catch (e) { /* there already */ }
    }
    FS.writeFile('/' + parts.join('/'), bytes);
  }

  async function loadFiles(manifest) {
    // A walkthrough plays with the whole music, as the desktop program does, so it repeats exactly.
    const first = manifest.first.concat(walkthrough ? manifest.walkthrough : manifest.player);
    await Promise.all(first.map(async (file) => writeFile(file.to, await fetchBytes(file.from))));
  }

  async function loadLateMusic(manifest) {
    for (const file of manifest.late) {
      try {
        writeFile(file.to, await fetchBytes(file.from));
        if (soramine.status !== 'running') return;
        if (!Module.ccall('soramine_music_arrived', 'number', ['string'], [file.to]))
          console.error('soramine: the music pack ' + file.to + ' could not be opened');
      } catch (e) {
        console.error('soramine: the rest of the music did not load: ' + e.message);
      }
    }
  }

  let manifest = null;
  const Module = {
    canvas: canvas,
    arguments: args,
    noInitialRun: true,
    // Every line of the program's output goes to the console unchanged; stderr's as errors.
    print: (line) => console.log(line),
    printErr: (line) => console.error(line),
    preRun: [() => {
      Module.addRunDependency('soramine-files');
      const FS = Module.FS;
      FS.mkdir(kSaveFolder);
      FS.mount(Module.IDBFS, {}, kSaveFolder);
      Promise.all([
        new Promise((resolve) => FS.syncfs(true, (err) => {
          if (err) console.error('soramine: the saves in IndexedDB could not be read: ' + err);
          mounted = true;
          resolve();
        })),
        fetch('files.json').then((r) => r.json()).then((m) => { manifest = m; return loadFiles(m); }),
      ]).then(() => Module.removeRunDependency('soramine-files'),
              (e) => fail('the game files did not load: ' + e.message));
    }],
    onRuntimeInitialized: () => {
      if (soramine.status === 'error') return;
      note.remove();
      soramine.status = 'running';
      try {
        Module.callMain(args);
      } catch (e) {
        if (e !== 'unwind') { fail(String(e)); return; }
      }
      if (soramine.status === 'running' && !walkthrough && manifest) loadLateMusic(manifest);
    },
    soramineSaveChanged: () => { writeBack(); },
    soramineExited: (code) => {
      soramine.exitCode = code;
      soramine.status = 'exited';
      writeBack();
    },
    onAbort: (what) => fail('the program stopped: ' + what),
  };
  window.Module = Module;

  const script = document.createElement('script');
  script.src = 'soramine.js';
  script.onerror = () => fail('soramine.js did not load');
  document.body.appendChild(script);
})();
