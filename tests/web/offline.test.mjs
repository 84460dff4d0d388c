// A second visit without a network: the service worker's copy of one build, which a new build
// replaces, and nothing cached that is not the game's own.
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rename, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { inContext, launch, PHONE } from './lib/browser.mjs';
import { GamePage, SITE, siteBuilt } from './lib/game.mjs';
import { startServer } from './lib/server.mjs';

const skip = !siteBuilt() && `no web build in ${SITE} (./dev web-build)`;

// The page's files, and the program's in the build's own folder.
const files = (build) => ['icon-192.png', 'icon-512.png', 'index.html', 'manifest.webmanifest', 'vorrel-page.js',
  ...['vorrel-font.otf', 'vorrel.data', 'vorrel.js', 'vorrel.wasm'].map((file) => `${build}/${file}`)].sort();

// What the service worker keeps once it is ready: {cache name: [files]}.
async function cached(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const out = {};
    for (const name of await caches.keys()) {
      const keys = await (await caches.open(name)).keys();
      out[name] = keys.map((request) => new URL(request.url).pathname.slice(1)).sort();
    }
    return out;
  });
}

// Until the worker of build NAME is the active one, its copies all made.
async function waitForBuild(page, name) {
  await page.waitForFunction(async (wanted) => {
    const registration = await navigator.serviceWorker.getRegistration();
    const active = registration && registration.active;
    return active && active.state === 'activated' && (await caches.keys()).includes(wanted) &&
      (await (await caches.open(wanted)).keys()).length > 0;
  }, name, { timeout: 60000, polling: 100 });
}

// Changes a file of a site copy; its compressed copies, which the host would send first, go.
async function rewrite(path, text) {
  await writeFile(path, text);
  await rm(path + '.br', { force: true });
  await rm(path + '.gz', { force: true });
}

// A copy of the site as a build stamped BUILD would write it: its program in the folder BUILD,
// the page's script and worker naming it.
async function stampedCopy(folder, build) {
  await cp(SITE, folder, { recursive: true });
  const stamp = (await readFile(join(SITE, '.stamp'), 'utf8')).trim();
  await rename(join(folder, stamp), join(folder, build));
  for (const file of ['sw.js', 'vorrel-page.js']) {
    const path = join(folder, file);
    const text = await readFile(path, 'utf8');
    assert.match(text, new RegExp(`const BUILD = '${stamp}';`), `${file} has no build stamp to set`);
    await rewrite(path, text.replaceAll(stamp, build));
  }
}

describe('offline', { skip }, () => {
  let browser;
  let scratch;
  before(async () => {
    browser = await launch();
    scratch = await mkdtemp(join(tmpdir(), 'vorrel-web-'));
  });
  after(async () => {
    await browser?.close();
    if (scratch) await rm(scratch, { recursive: true, force: true });
  });

  test('after one visit the game loads and plays with the network off', async () => {
    await stampedCopy(join(scratch, 'one'), 'one');
    const server = await startServer(join(scratch, 'one'));
    try {
      await inContext(browser, PHONE, async (context) => {
        // The cross-promotion list is asked of this server too: it must not be kept.
        const promo = `${server.url}promo/list.txt`;
        const game = await GamePage.open(context, server.url, { query: `trace=-&promo-url=${promo}` });
        await game.waitForScene('TitleLayer');
        await waitForBuild(game.page, 'vorrel-one');
        assert.deepEqual(await cached(game.page), { 'vorrel-one': files('one') });

        await context.setOffline(true);
        await game.goto(server.url + '?scene=Stage1&autoplay&trace=-');
        await game.waitForScene('Stage1');
        await game.waitForEvent((e) => e.event === 'sound', { what: 'a sound of play' });
        assert.deepEqual(game.errors, []);
      });
    } finally {
      await server.close();
    }
  });

  test('a new build replaces the old one in the cache', async () => {
    await stampedCopy(join(scratch, 'old'), 'old');
    await stampedCopy(join(scratch, 'new'), 'new');
    const page = join(scratch, 'new/index.html');
    await rewrite(page, (await readFile(page, 'utf8')).replace('<head>', '<head><meta name="build" content="new">'));
    const server = await startServer(join(scratch, 'old'));
    try {
      await inContext(browser, PHONE, async (context) => {
        const game = await GamePage.open(context, server.url, { query: 'trace=-' });
        await waitForBuild(game.page, 'vorrel-old');

        server.setRoot(join(scratch, 'new'));
        await game.reload();
        await waitForBuild(game.page, 'vorrel-new');
        await game.page.waitForFunction(async () => !(await caches.keys()).includes('vorrel-old'), null,
          { polling: 100 });
        assert.deepEqual(await cached(game.page), { 'vorrel-new': files('new') });

        await context.setOffline(true);
        await game.reload();
        await game.waitForScene('TitleLayer');
        assert.equal(await game.page.locator('meta[name=build]').getAttribute('content'), 'new');
      });
    } finally {
      await server.close();
    }
  });
});
