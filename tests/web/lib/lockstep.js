// Added to a page before its own scripts: the page's animation frames run only when the test
// asks, each exactly one sixtieth of a second after the last, so the game in the browser runs
// one frame a step and takes a touch in the frame a headless run takes the same input. The
// game boots (its frame 0) in the animation frame in which its store has come in; frame N then
// runs N steps later. Until the game asks for its first animation frame the clock is the real
// one (start-up may wait on it). Every console.log line is kept with the step it came in.
(() => {
  const realNow = performance.now.bind(performance);
  let frozen = null;
  let queued = [];
  let steps = 0;
  let touches = 0;
  const lines = [];
  performance.now = () => (frozen === null ? realNow() : frozen);
  window.requestAnimationFrame = (callback) => {
    if (frozen === null) frozen = realNow();
    queued.push(callback);
    return queued.length;
  };
  window.cancelAnimationFrame = () => {};
  const log = console.log.bind(console);
  console.log = (...parts) => {
    lines.push({ step: steps, text: parts.join(' ') });
    log(...parts);
  };
  document.addEventListener('touchstart', () => ++touches, { capture: true, passive: true });

  function step() {
    frozen += 1000 / 60;
    ++steps;
    const due = queued;
    queued = [];
    for (const callback of due) callback(frozen);
  }
  window.lockstep = {
    lines,
    running: () => frozen !== null,
    // The step in which the first screen loaded, or null.
    booted() {
      const first = lines.find((line) => /"event":"scene"/.test(line.text) && /"frame":0[,}]/.test(line.text));
      return first ? first.step : null;
    },
    steps: () => steps,
    touches: () => touches,
    // Runs up to COUNT frames, stopping early after the frame that logs a line matching PATTERN.
    run(count, pattern) {
      const wanted = pattern ? new RegExp(pattern) : null;
      for (let i = 0; i < count; ++i) {
        const seen = lines.length;
        step();
        if (wanted && lines.slice(seen).some((line) => wanted.test(line.text))) break;
      }
      return steps;
    },
  };
})();
