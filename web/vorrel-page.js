// The page around the game: turns the address into the program's flags, shows the download,
// says plainly when the browser cannot run the game, keeps a thumb from scrolling, zooming or
// pressing twice, and installs the service worker that lets a second visit play offline.
'use strict';

(() => {
  // The build writes its stamp here: the program's files lie in the folder of that name.
  const BUILD = '@VORREL_BUILD@';
  const canvas = document.getElementById('canvas');
  const cover = document.getElementById('cover');
  const bar = document.getElementById('bar');
  const status = document.getElementById('status');
  const message = document.getElementById('message');
  const retry = document.getElementById('retry');

  // The first reason given is the one the player reads: what follows from it says less.
  let said = false;
  function say(text) {
    if (said) return;
    said = true;
    bar.hidden = true;
    status.textContent = '';
    message.textContent = text;
    cover.hidden = false;
  }

  // What the cover is waiting for, in words.
  function doing(text) {
    if (status.textContent !== text) status.textContent = text;
  }

  // The platform the player's device is: the rules of Android or iOS on those, else the desktop's.
  function platformOf(userAgent, touchPoints) {
    if (/Android/i.test(userAgent)) return 'android';
    // iPadOS asks for desktop pages as a Mac would, but has a touch screen.
    if (/iPhone|iPad|iPod/.test(userAgent) || (/Macintosh/.test(userAgent) && touchPoints > 1)) return 'ios';
    return 'desktop';
  }

  // "?scene=Stage1&autoplay&trace=-" is "--scene Stage1 --autoplay --trace -": a key without a
  // value is a flag alone. The platform is the device's unless the address names one.
  function flagsFromQuery(search) {
    const query = new URLSearchParams(search);
    const args = [];
    for (const [key, value] of query) {
      args.push('--' + key);
      if (value !== '') args.push(value);
    }
    if (!query.has('platform')) args.push('--platform', platformOf(navigator.userAgent, navigator.maxTouchPoints || 0));
    return args;
  }

  // A WebGL context is not made to find out: that costs a phone a long moment of its main
  // thread, and the game makes its own (drawing in software where it gets none).
  function missingFeature() {
    if (typeof WebAssembly !== 'object') return 'WebAssembly';
    if (typeof WebGLRenderingContext !== 'function') return 'WebGL';
    return null;
  }

  // Bytes of the wasm and of the data package drive the bar. A compressed wasm's length is not
  // known before it ends: the bar then follows the data alone, and is full only once the wasm
  // has come too. A length learnt late never moves the bar back.
  const progress = { wasm: [0, 0], data: [0, 0], wasmDone: false, shown: 0 };
  function showProgress() {
    const wasmKnown = progress.wasm[1] > 0;
    const loaded = (wasmKnown ? progress.wasm[0] : 0) + progress.data[0];
    const total = (wasmKnown ? progress.wasm[1] : 0) + progress.data[1];
    let share = total > 0 ? Math.min(loaded / total, 1) : 0;
    if (!progress.wasmDone) share = Math.min(share, 0.95);
    share = progress.shown = Math.max(progress.shown, share);
    bar.firstElementChild.style.width = (share * 100).toFixed(1) + '%';
    // Rounded down: 100 only once every byte is in.
    bar.setAttribute('aria-valuenow', Math.floor(share * 100));
    doing(share < 1 ? `Downloading the game… ${Math.floor(share * 100)}%` : 'Starting the game…');
  }

  // The wasm streamed into the compiler as it arrives, its bytes counted on the way. Its length
  // is known only when it comes uncompressed.
  function instantiateWasm(imports, receive) {
    fetch(BUILD + '/vorrel.wasm', { credentials: 'same-origin' })
      .then((response) => {
        if (!response.ok) throw new Error('vorrel.wasm: ' + response.status);
        const length = Number(response.headers.get('Content-Length'));
        if (!response.headers.get('Content-Encoding') && length > 0) progress.wasm[1] = length;
        const reader = response.body.getReader();
        const counted = new ReadableStream({
          async pull(controller) {
            const { done, value } = await reader.read();
            if (done) {
              progress.wasmDone = true;
              showProgress();
              controller.close();
              return;
            }
            progress.wasm[0] += value.byteLength;
            showProgress();
            controller.enqueue(value);
          },
        });
        const wasm = new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
        if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(wasm, imports);
        return wasm.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports));
      })
      .then((result) => {
        performance.mark('vorrel-compiled');
        receive(result.instance, result.module);
      })
      .catch((error) => notLoaded('vorrel.wasm: ' + error));
    return {};
  }

  let started = false;
  let lastLogLine = '';
  // The player reads a sentence and may try again; the console gets the details.
  function notLoaded(why) {
    console.warn('vorrel could not load:', why);
    say('The game could not be downloaded. Check your connection and try again.');
    retry.hidden = false;
  }
  retry.addEventListener('click', () => location.reload());
  function stopped(why) {
    say('vorrel stopped: ' + why);
  }

  // The program calls this once it has drawn its first screen.
  function whenStarted() {
    started = true;
    performance.mark('vorrel-started');
    cover.hidden = true;
    status.textContent = '';
    canvas.focus();
    // Registered once the game's files have arrived, so the worker's copies come from the
    // browser's cache instead of a second download.
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('sw.js').catch((error) => console.warn('Service worker:', error));
    }
  }

  // Touches reach SDL as fingers. Without this the browser would follow each tap with copied
  // mouse events, which SDL would report as a second press; it also stops scrolling and zoom.
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
    canvas.addEventListener(type, (event) => event.preventDefault(), { passive: false });
  }
  // Nor does a long press open a menu, a pinch zoom on iOS, or a double tap zoom.
  document.addEventListener('contextmenu', (event) => event.preventDefault());
  document.addEventListener('gesturestart', (event) => event.preventDefault());
  document.addEventListener('dblclick', (event) => event.preventDefault());

  // Browsers hold sound until a gesture: each press, until the sound runs, asks for it again
  // (the program's own unlock listens for touchstart, which is not a gesture everywhere).
  function resumeSound() {
    const context = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  for (const type of ['pointerup', 'touchend', 'keydown', 'mousedown']) {
    document.addEventListener(type, resumeSound, { capture: true, passive: true });
  }

  const missing = missingFeature();
  if (missing) {
    say('vorrel cannot run in this browser: it needs ' + missing +
      (missing === 'WebGL' ? ', which is missing or turned off.' : '.'));
    return;
  }

  // Told once, over the game, and gone when dismissed.
  const notice = document.getElementById('notice');
  let noticeGiven = false;
  function tell(text) {
    if (noticeGiven) return;
    noticeGiven = true;
    notice.firstElementChild.textContent = text;
    notice.hidden = false;
  }
  notice.querySelector('button').addEventListener('click', () => {
    notice.hidden = true;
    canvas.focus();
  });

  // A phone turned on its side is asked to turn back (index.html's #turn): a stage under way
  // waits paused meanwhile.
  const sideways = matchMedia('(orientation: landscape) and (pointer: coarse) and (max-height: 540px)');
  sideways.addEventListener('change', () => {
    if (sideways.matches && started) Module._vorrel_interrupt();
  });

  window.Module = {
    arguments: flagsFromQuery(location.search),
    canvas,
    instantiateWasm,
    locateFile: (file) => BUILD + '/' + file,
    // The store in the browser cannot keep the progress (no IndexedDB, no answer, no room).
    vorrelNotKept() {
      tell('This browser does not let the game save: your progress will not be kept after this visit.');
    },
    // The data package reports "Downloading data... (loaded/total)".
    setStatus(text) {
      const bytes = /\((\d+)\/(\d+)\)/.exec(text);
      if (bytes) {
        progress.data = [Number(bytes[1]), Number(bytes[2])];
        showProgress();
      }
    },
    onRuntimeInitialized: () => performance.mark('vorrel-runtime'),
    // Once the files are in, the store is read before the first screen.
    monitorRunDependencies(left) {
      if (left === 0 && !started) doing('Reading your progress…');
    },
    vorrelStarted: whenStarted,
    // The program's log; its last line says why it ended.
    printErr(text) {
      lastLogLine = text;
      console.warn(text);
    },
    onAbort: (what) => stopped(String(what)),
    onExit(code) {
      if (code !== 0) stopped(lastLogLine || 'exit status ' + code);
    },
  };
  // The page's safe area (a notch, a home bar: env(safe-area-inset-*), which the viewport's
  // viewport-fit=cover lets the canvas reach under) in the canvas's pixels, for the game to keep
  // its buttons and banner clear of; measured again whenever the viewport changes.
  const safeProbe = document.createElement('div');
  safeProbe.style.cssText = 'position:fixed;inset:0;visibility:hidden;pointer-events:none;' +
    'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) ' +
    'env(safe-area-inset-left)';
  document.body.appendChild(safeProbe);
  function measureSafeArea() {
    const style = getComputedStyle(safeProbe);
    const box = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const pixels = (inset, outside) => Math.max(0, (parseFloat(inset) || 0) - outside) * ratio;
    Module.safeArea = {
      top: pixels(style.paddingTop, box.top),
      bottom: pixels(style.paddingBottom, innerHeight - box.bottom),
      left: pixels(style.paddingLeft, box.left),
      right: pixels(style.paddingRight, innerWidth - box.right),
    };
  }
  measureSafeArea();
  window.addEventListener('resize', measureSafeArea);
  window.addEventListener('orientationchange', measureSafeArea);
  window.addEventListener('error', (event) => {
    if (!started) notLoaded(event.message);
  });

  const program = document.createElement('script');
  program.src = BUILD + '/vorrel.js';
  program.onerror = () => notLoaded('vorrel.js did not arrive');
  document.body.appendChild(program);
})();
