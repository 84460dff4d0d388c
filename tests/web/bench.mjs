// The web build's first load, in Debian's headless chromium against a loopback server that
// compresses as a web host does (gzip -9):
//   - the bytes the first visit transfers: every file the page fetches and what the service
//     worker asks to keep its copies;
//   - the time from the game's files having arrived (the last byte of vorrel.wasm and
//     vorrel.data) to the program's word that it has drawn the title, from when it takes a
//     touch: the median of RUNS cold visits, each in a fresh profile.
//   node tests/web/bench.mjs [RUNS]
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { launch, newContext } from './lib/browser.mjs';
import { SITE, siteBuilt } from './lib/game.mjs';
import { startServer } from './lib/server.mjs';

const runs = Number(process.argv[2] || 5);
if (!siteBuilt()) {
  console.error(`no web build in ${SITE} (./dev web-build)`);
  process.exit(2);
}

const DESKTOP = { viewport: { width: 450, height: 914 }, deviceScaleFactor: 1 };

async function visit(browser, url) {
  const context = await newContext(browser, DESKTOP, { route: false });
  try {
    const page = await context.newPage();
    // The page's requests and the service worker's (its copies of the same files, asked with
    // the browser's copy's validators).
    const files = new Map();
    context.on('requestfinished', async (request) => {
      const sizes = await request.sizes();
      const path = new URL(request.url()).pathname;
      files.set(path, (files.get(path) || 0) + sizes.responseBodySize + sizes.responseHeadersSize);
    });
    await page.goto(url + '?trace=-');
    // The page marks "vorrel-started" when the program says it has drawn its first screen.
    await page.waitForFunction(() => performance.getEntriesByName('vorrel-started').length > 0,
      null, { timeout: 120000, polling: 20 });
    const times = await page.evaluate(() => {
      const arrived = Math.max(...['vorrel.wasm', 'vorrel.data'].map((file) =>
        performance.getEntriesByType('resource').find((e) => e.name.endsWith('/' + file)).responseEnd));
      return { arrived, drawn: performance.getEntriesByName('vorrel-started')[0].startTime };
    });
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(async () => (await caches.keys()).length > 0 &&
      (await (await caches.open((await caches.keys())[0])).keys()).length > 0, null, { polling: 50 });
    return { ...times, files };
  } finally {
    await context.close();
  }
}

const server = await startServer(SITE, { gzip: true });
const browser = await launch();
try {
  const results = [];
  for (let i = 0; i < runs; ++i) results.push(await visit(browser, server.url));
  const { files } = results[0];
  const transferred = [...files.values()].reduce((s, n) => s + n, 0);
  let plain = 0;
  let gzip = 0;
  let brotli = 0;
  for (const path of files.keys()) {
    const body = await readFile(join(SITE, path === '/' ? 'index.html' : path.slice(1))).catch(() => Buffer.alloc(0));
    plain += body.length;
    gzip += gzipSync(body, { level: 9 }).length;
    brotli += brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  }
  const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
  const waits = results.map((r) => (r.drawn - r.arrived) / 1000).sort((a, b) => a - b);
  const fromStart = results.map((r) => r.drawn / 1000).sort((a, b) => a - b);
  const median = (list) => list[Math.floor(list.length / 2)];
  for (const [path, size] of [...files].sort((a, b) => b[1] - a[1])) console.log(`  ${path} ${mb(size)}`);
  console.log(`web first load: ${mb(transferred)} transferred with gzip in ${files.size} files ` +
    `(gzip -9 bodies ${mb(gzip)}, brotli 11 ${mb(brotli)}, uncompressed ${mb(plain)}); goal < 3 MB`);
  console.log(`web start-up: the title's first frame ${median(waits).toFixed(2)} s after the files arrived ` +
    `(median of ${runs}, ${waits[0].toFixed(2)}-${waits.at(-1).toFixed(2)} s; ${median(fromStart).toFixed(2)} s ` +
    `after navigation); goal < 2 s`);
} finally {
  await browser.close();
  await server.close();
}
