// Added to a page before its own scripts: the page's animation frames run only when the test
// asks, each exactly one sixtieth of a second after the last, so the game in the browser runs
// one frame a step and takes a touch in the frame a headless run takes the same input. Between
// steps the page's other work (downloads, storage) goes on as usual. Until the game asks for
// its first animation frame the clock is the real one (start-up may wait on it). Every
// console.log line is kept with the step it came in.
(() => {
  const realNow = performance.now.bind(performance);
  let frozen = null;
  let queued = new Map();  // id: callback
  let nextId = 1;
  let steps = 0;
  let touches = 0;
  const lines = [];
  performance.now = () => (frozen === null ? realNow() : frozen);
  window.requestAnimationFrame = (callback) => {
    if (frozen === null) frozen = realNow();
    queued.set(nextId, callback);
    return nextId++;
  };
  window.cancelAnimationFrame = (id) => queued.delete(id);
  const log = console.log.bind(console);
  console.log = (...parts) => {
    lines.push({ step: steps, text: parts.join(' ') });
    log(...parts);
  };
  document.addEventListener('touchstart', () => ++touches, { capture: true, passive: true });

  // Lets the page's other tasks run.
  const channel = new MessageChannel();
  const pause = () => new Promise((resolve) => {
    channel.port1.onmessage = resolve;
    channel.port2.postMessage(0);
  });
  // The pictures a frame found missing are made by the page between animation frames
  // (engine/backend/web/PageRasters.js): the next step runs once they are in, as it would on a
  // phone fast enough that the frame after it finds them.
  const MOST_PICTURE_WAIT_MS = 20000;
  async function settle() {
    const rasters = () => window.Module && window.Module.vorrelRasters;
    const end = realNow() + MOST_PICTURE_WAIT_MS;
    while (rasters() && rasters().waitedFor() > 0) {
      if (realNow() > end) throw new Error(`the page made no picture for ${MOST_PICTURE_WAIT_MS} ms`);
      await new Promise((resolve) => setTimeout(resolve, 2));
    }
  }

  function setHidden(hidden) {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }

  function step() {
    frozen += 1000 / 60;
    ++steps;
    const due = queued;
    queued = new Map();
    for (const callback of due.values()) callback(frozen);
  }
  window.lockstep = {
    lines,
    running: () => frozen !== null,
    steps: () => steps,
    touches: () => touches,
    // Runs up to COUNT steps, stopping early after the step that logs a line matching PATTERN.
    async run(count, pattern) {
      const wanted = pattern ? new RegExp(pattern) : null;
      for (let i = 0; i < count; ++i) {
        await settle();
        const seen = lines.length;
        step();
        if (wanted && lines.slice(seen).some((line) => wanted.test(line.text))) break;
        await pause();
      }
      return steps;
    },
    // The tab in the background for MS milliseconds: no animation frame runs meanwhile, as in a
    // browser, while the clock goes on.
    async hide(ms) {
      setHidden(true);
      frozen += ms;
      await pause();
      setHidden(false);
    },
  };
})();
