// The phone's first visit, measured beside the smallest honest peer: a Phaser page (npm phaser)
// with a 640 x 1300 canvas, an SVG backdrop and one animated sprite (the game's own pictures: the
// swordsman breathing, as the game animates him),
// both served by tools/web/host.mjs with brotli copies, in Debian's headless chromium on a phone's
// screen (390 x 844 at 3x), throttled through CDP (4x CPU, DevTools' slow 4G: 562.5 ms, 1.47 Mbit/s
// down, 0.69 up).
//   - the first load's bytes, and the files that stream in behind the title;
//   - the title's first frame (vorrel: the program's word that it has drawn it; the peer: its
//     first render with both pictures), medians of RUNS, cold (a fresh profile) and warm (the
//     service worker's copy), with vorrel's phases: download, compile, start-up with the first
//     rasters, first frame;
//   - a touch on START: from the touch to the game's click (4x CPU);
//   - frames in the busiest second of stage 20 played by the bot (4x CPU);
//   - page memory at the title and after stage 20 (JS heap + the wasm heap; the peer's JS heap).
//   node tests/web/bench.mjs [RUNS] [load,start,play]   (the parts to run; all by default)
import { mkdtemp, readFile, rm, writeFile, copyFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { launch, PHONE } from './lib/browser.mjs';
import { REPO, SITE, siteBuilt, siteStamp } from './lib/game.mjs';
import { startServer } from './lib/server.mjs';

const runs = Number(process.argv[2] || 5);
const parts = (process.argv[3] || 'load,start,play').split(',');
if (!siteBuilt()) {
  console.error(`no web build in ${SITE} (./dev web-build)`);
  process.exit(2);
}

const SLOW_4G = { offline: false, latency: 562.5, downloadThroughput: (1.6 * 1024 * 1024 / 8) * 0.9,
  uploadThroughput: (750 * 1024 / 8) * 0.9 };
const CONDITIONS = [
  ['cold, no throttling', { cpu: 1, net: null, warm: false }],
  ['cold, 4x CPU', { cpu: 4, net: null, warm: false }],
  ['cold, slow 4G', { cpu: 1, net: SLOW_4G, warm: false }],
  ['cold, 4x CPU + slow 4G', { cpu: 4, net: SLOW_4G, warm: false }],
  ['warm, 4x CPU', { cpu: 4, net: null, warm: true }],
];

// --- the peer's page, laid out as the build lays out vorrel's ----------------------------------
async function peerSite() {
  const dir = await mkdtemp(join(tmpdir(), 'vorrel-peer-'));
  const pictures = join(REPO, 'assets/pictures');
  for (const name of ['backdrop_day', 'player_idle']) {
    await copyFile(join(pictures, name + '.svg'), join(dir, name + '.svg'));
  }
  await copyFile(join(REPO, 'tests/web/node_modules/phaser/dist/phaser.min.js'), join(dir, 'phaser.min.js'));
  await writeFile(join(dir, 'index.html'), `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>peer</title><style>html,body{margin:0;height:100%;background:#1c2046}</style></head>
<body><script src="phaser.min.js"></script><script src="game.js"></script></body></html>`);
  await writeFile(join(dir, 'game.js'), `
new Phaser.Game({
  type: Phaser.AUTO, width: 640, height: 1300, backgroundColor: '#1c2046',
  scale: { mode: Phaser.Scale.FIT, autoCenter: Phaser.Scale.CENTER_BOTH },
  scene: {
    preload() {
      this.load.svg('backdrop', 'backdrop_day.svg', { width: 930, height: 1300 });
      this.load.svg('player', 'player_idle.svg');
    },
    create() {
      this.add.image(320, 650, 'backdrop');
      const player = this.add.sprite(320, 900, 'player');
      this.tweens.add({ targets: player, scaleY: 1.03, duration: 1200, ease: 'Sine.easeInOut', yoyo: true, repeat: -1 });
      this.game.events.once('postrender', () => {
        performance.mark('vorrel-started');
        navigator.serviceWorker.register('sw.js');
      });
    },
  },
});`);
  await writeFile(join(dir, 'sw.js'), `
const FILES = ['index.html', 'game.js', 'phaser.min.js', 'backdrop_day.svg', 'player_idle.svg'];
self.addEventListener('install', (e) => e.waitUntil(caches.open('peer').then((c) => c.addAll(FILES)).then(() => self.skipWaiting())));
self.addEventListener('activate', (e) => e.waitUntil(self.clients.claim()));
self.addEventListener('fetch', (e) => {
  const file = new URL(e.request.url).pathname.slice(1) || 'index.html';
  if (FILES.includes(file)) e.respondWith(caches.match(file).then((r) => r || fetch(e.request)));
});`);
  for (const name of ['index.html', 'game.js', 'phaser.min.js', 'backdrop_day.svg', 'player_idle.svg', 'sw.js']) {
    const bytes = await readFile(join(dir, name));
    await writeFile(join(dir, name + '.br'), brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }));
    await writeFile(join(dir, name + '.gz'), gzipSync(bytes, { level: 9 }));
  }
  return dir;
}

// --- one visit ------------------------------------------------------------------------------
async function throttle(page, context, { cpu, net }) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  if (net) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', net);
  }
  return cdp;
}

function waitStarted(page) {
  return page.waitForFunction(() => performance.getEntriesByName('vorrel-started').length > 0, null,
    { timeout: 180000, polling: 20 });
}

async function workerReady(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async () => {
    const names = await caches.keys();
    return names.length > 0 && (await (await caches.open(names[0])).keys()).length >= 5;
  }, null, { polling: 100, timeout: 180000 });
}

// Milliseconds from navigation: the title's first frame and, for vorrel, its phases.
function timesOf(page) {
  return page.evaluate(() => {
    const mark = (name) => performance.getEntriesByName(name)[0]?.startTime;
    const end = (file) => performance.getEntriesByType('resource').find((e) => e.name.endsWith('/' + file))?.responseEnd;
    const downloaded = Math.max(end('vorrel.wasm') || 0, end('vorrel.data') || 0);
    return { drawn: mark('vorrel-started'), downloaded, compiled: mark('vorrel-compiled'),
      runtime: mark('vorrel-runtime'), rasters: mark('vorrel-rasters') };
  });
}

async function visit(browser, url, condition) {
  const context = await browser.newContext(PHONE);
  try {
    if (condition.warm) {
      const first = await context.newPage();
      await first.goto(url);
      await waitStarted(first);
      await workerReady(first);
      await first.close();
    }
    const page = await context.newPage();
    await throttle(page, context, condition);
    await page.goto(url);
    await waitStarted(page);
    return await timesOf(page);
  } finally {
    await context.close();
  }
}

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const seconds = (ms) => (ms / 1000).toFixed(2) + ' s';

// --- START, stage 20, memory ------------------------------------------------------------------
// Added before the page's scripts: each line the program logs (its trace), with when.
function keepTimedLines() {
  window.timedLines = [];
  const log = console.log.bind(console);
  console.log = (...parts) => {
    window.timedLines.push([performance.now(), String(parts[0])]);
    log(...parts);
  };
}

async function startAnswer(browser, url) {
  const context = await browser.newContext(PHONE);
  try {
    const page = await context.newPage();
    await page.addInitScript(keepTimedLines);
    await page.addInitScript(() => document.addEventListener('touchstart', () => {
      window.touched = performance.now();
    }, { capture: true }));
    await throttle(page, context, { cpu: 4, net: null });
    await page.goto(url + '?trace=-');
    await waitStarted(page);
    const box = await page.locator('#canvas').boundingBox();
    const scale = Math.min(box.width / 640, box.height / 1300);
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2 + (845 - 650) * scale);
    // The button's click sound is the game's answer.
    await page.waitForFunction(() => window.timedLines.some(([, line]) => line.includes('"clip":"cursor27"')),
      null, { timeout: 30000 });
    return page.evaluate(() => window.timedLines.find(([, line]) => line.includes('"clip":"cursor27"'))[0] - window.touched);
  } finally {
    await context.close();
  }
}

// The page's memory: the JS heap, and the wasm heap where there is one.
async function memoryOf(page, cdp, { wasm = true } = {}) {
  const { usedSize } = await cdp.send('Runtime.getHeapUsage');
  return { js: usedSize, wasm: wasm ? await page.evaluate(() => Module.HEAP8.length) : 0 };
}

async function stage20(browser, url) {
  const context = await browser.newContext(PHONE);
  try {
    const page = await context.newPage();
    // When each animation frame began and how long the page's work in it took.
    await page.addInitScript(keepTimedLines);
    await page.addInitScript(() => {
      window.frameLog = [];
      const raf = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => raf((time) => {
        const begun = performance.now();
        callback(time);
        window.frameLog.push([begun, performance.now() - begun]);
      });
    });
    const cdp = await throttle(page, context, { cpu: 4, net: null });
    await page.goto(url + '?scene=Stage20&autoplay&trace=-');
    await waitStarted(page);
    const title = await memoryOf(page, cdp);
    // The stage's arrows, from the start to the clear: about fifty seconds of play.
    await page.waitForTimeout(70000);
    const after = await memoryOf(page, cdp);
    // From the stage's first frame on (the frames before it only made its pictures).
    const log = await page.evaluate(() => {
      const shown = performance.getEntriesByName('vorrel-started')[0].startTime;
      // Until the stage gave way to the next screen.
      const over = window.timedLines.find(([, line]) => /"event":"scene".*"name":"(?!Stage20)/.test(line));
      return window.frameLog.filter(([begun]) => begun >= shown && begun < (over ? over[0] : Infinity));
    });
    // Second by second: frames begun, the longest gap between frames and the longest frame's work.
    const start = log[0][0];
    const seconds = new Map();
    for (let i = 1; i < log.length; ++i) {
      const s = Math.floor((log[i][0] - start) / 1000);
      const entry = seconds.get(s) || { frames: 0, gap: 0, work: 0, busy: 0 };
      entry.frames += 1;
      entry.gap = Math.max(entry.gap, log[i][0] - log[i - 1][0]);
      entry.work = Math.max(entry.work, log[i][1]);
      entry.busy += log[i][1];
      seconds.set(s, entry);
    }
    const busiest = [...seconds.entries()].slice(1, -1).sort((a, b) => b[1].busy - a[1].busy)[0];
    return { title, after, busiest };
  } finally {
    await context.close();
  }
}

// A browser of its own: after many visits a long one may find the shared one's GPU process gone.
async function alone(body) {
  const browser = await launch();
  try {
    return await body(browser);
  } finally {
    await browser.close();
  }
}

async function peerMemory(browser, url) {
  const context = await browser.newContext(PHONE);
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await page.goto(url);
    await waitStarted(page);
    await page.waitForTimeout(2000);
    return await memoryOf(page, cdp, { wasm: false });
  } finally {
    await context.close();
  }
}

// --- the run -----------------------------------------------------------------------------------
const peerDir = await peerSite();
const game = await startServer(SITE);
const peer = await startServer(peerDir);
const browser = await launch();
try {
  const stamp = siteStamp();
  const size = async (file) => (await readFile(join(SITE, file + '.br')).catch(() => readFile(join(SITE, file)))).length;
  const first = ['index.html', 'vorrel-page.js', `${stamp}/vorrel.js`, `${stamp}/vorrel.wasm`, `${stamp}/vorrel.data`];
  const firstBytes = (await Promise.all(first.map(size))).reduce((a, b) => a + b, 0);
  const fontBytes = await size(`${stamp}/vorrel-font.otf`);
  const peerFiles = ['index.html', 'game.js', 'phaser.min.js', 'backdrop_day.svg', 'player_idle.svg'];
  let peerBytes = 0;
  for (const file of peerFiles) peerBytes += (await readFile(join(peerDir, file + '.br'))).length;
  const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
  console.log(`first load (brotli): vorrel ${mb(firstBytes)} (${first.map((f) => f.split('/').pop()).join(', ')}), ` +
    `then the font ${mb(fontBytes)} behind the title; peer ${mb(peerBytes)}`);

  if (parts.includes('load')) {
    console.log(`\n| to the title's first frame (median of ${runs}) | vorrel | peer | vorrel's phases: download, compile, start-up and first rasters, first frame |`);
    console.log('|---|---|---|---|');
    for (const [name, condition] of CONDITIONS) {
      const ours = [];
      const theirs = [];
      for (let i = 0; i < runs; ++i) {
        ours.push(await visit(browser, game.url, condition));
        theirs.push(await visit(browser, peer.url, condition));
      }
      const m = (key) => median(ours.map((t) => t[key]));
      const phases = [m('downloaded'), m('compiled') - m('downloaded'), m('rasters') - m('runtime'), m('drawn') - m('rasters')];
      console.log(`| ${name} | ${seconds(m('drawn'))} | ${seconds(median(theirs.map((t) => t.drawn)))} | ` +
        `${phases.map((p) => (p / 1000).toFixed(2)).join(', ')} s |`);
  }

  }
  if (parts.includes('start')) {
    const answers = [];
    for (let i = 0; i < runs; ++i) answers.push(await startAnswer(browser, game.url));
    console.log(`\nSTART answered (4x CPU): ${median(answers).toFixed(0)} ms after the touch (median of ${runs}, ` +
      `${Math.min(...answers).toFixed(0)}-${Math.max(...answers).toFixed(0)}); goal 100 ms`);

  }
  if (parts.includes('play')) {
    const peerMem = await alone((b) => peerMemory(b, peer.url));
    const play = await alone((b) => stage20(b, game.url));
    const [second, b] = play.busiest;
    console.log(`stage 20 (4x CPU), busiest second (${second} s in): ${b.frames} frames, longest gap ` +
      `${b.gap.toFixed(1)} ms, longest frame's work ${b.work.toFixed(1)} ms, ${b.busy.toFixed(0)} ms of work; goal 60 frames, none over 20 ms`);
    const mem = ({ js, wasm }) => `${mb(js + wasm)} (JS ${mb(js)}, wasm ${mb(wasm)})`;
    console.log(`memory on a 3x phone: vorrel at the title ${mem(play.title)}, after stage 20 ${mem(play.after)}; ` +
      `peer ${mem(peerMem)}; goal under 80 MB`);
  }
} finally {
  await browser.close();
  await game.close();
  await peer.close();
  await rm(peerDir, { recursive: true, force: true });
}
