// The page around the game: its canvas on phones, tablets and desktops, the plain messages where
// the browser cannot run it, the loading bar, and touches that press once.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { inContext, PHONE, TABLET } from './lib/browser.mjs';
import { GamePage, SITE, siteBuilt } from './lib/game.mjs';
import { startServer } from './lib/server.mjs';
import { servedSite } from './lib/site.mjs';

const skip = !siteBuilt() && `no web build in ${SITE} (./dev web-build)`;

describe('the page', { skip }, () => {
  const site = servedSite();

  // The canvas takes the whole viewport of a phone in portrait, in real pixels; a wider window
  // gets a centred column as wide as the scenery reaches: 704 / 1300 of its height.
  const column = (height) => (height * 704) / 1300;
  const shapes = [
    ['phone 390x844 at 3x', PHONE, 390],
    ['tablet 768x1024 at 2x', TABLET, column(1024)],
    ['desktop 1280x720 at 1x', { viewport: { width: 1280, height: 720 } }, column(720)],
  ];
  for (const [name, device, width] of shapes) {
    test(`canvas on a ${name}`, async () => {
      await inContext(site.browser, device, async (context) => {
        const game = await GamePage.open(context, site.server.url, { query: 'trace=-' });
        await game.waitForScene('TitleLayer');
        await game.page.waitForFunction(() => document.getElementById('cover').hidden);
        const seen = await game.page.evaluate(() => {
          const canvas = document.getElementById('canvas');
          const r = canvas.getBoundingClientRect();
          return { x: r.x, y: r.y, width: r.width, height: r.height, pixels: [canvas.width, canvas.height],
            scrollable: document.scrollingElement.scrollHeight > innerHeight };
        });
        const { width: viewWidth, height } = device.viewport;
        const ratio = device.deviceScaleFactor || 1;
        const near = (a, b, what) => assert.ok(Math.abs(a - b) < 1, `${what}: ${a}, expected ${b}`);
        near(seen.width, width, 'CSS width');
        near(seen.x, (viewWidth - width) / 2, 'left edge');
        assert.deepEqual([seen.y, seen.height, seen.scrollable], [0, height, false]);
        near(seen.pixels[0], width * ratio, 'pixels across');
        assert.equal(seen.pixels[1], height * ratio);
        assert.deepEqual(game.errors, []);
      });
    });
  }

  test('the page can be added to the home screen', async () => {
    await inContext(site.browser, PHONE, async (context) => {
      const game = await GamePage.open(context, site.server.url, { query: 'trace=-' });
      await game.page.waitForFunction(() => document.getElementById('cover').hidden);
      await game.page.evaluate(() => navigator.serviceWorker.ready);
      const cdp = await context.newCDPSession(game.page);
      const manifest = await cdp.send('Page.getAppManifest', {});
      assert.deepEqual(manifest.errors, []);
      const { display, orientation, theme_color: theme, icons } = JSON.parse(manifest.data);
      assert.deepEqual([display, orientation, theme], ['standalone', 'portrait', '#1c2046']);
      // Each icon is the size it says.
      const sizes = await game.page.evaluate((list) => Promise.all(list.map(async ({ src }) => {
        const image = new Image();
        image.src = src;
        await image.decode();
        return `${image.naturalWidth}x${image.naturalHeight}`;
      })), icons);
      assert.deepEqual(sizes, icons.map((icon) => icon.sizes));
      assert.deepEqual(sizes, ['192x192', '512x512']);
      // What chromium itself checks before it offers to install; a test profile is incognito.
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);
    });
  });

  // Without what the game needs the page says so in words, and does not fetch the game.
  const lacking = [
    ['WebAssembly', () => delete window.WebAssembly],
    ['WebGL', () => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
      };
    }],
  ];
  for (const [feature, remove] of lacking) {
    test(`a browser without ${feature} gets a plain message`, async () => {
      await inContext(site.browser, PHONE, async (context) => {
        await context.addInitScript(remove);
        const page = await context.newPage();
        const asked = [];
        page.on('request', (request) => asked.push(new URL(request.url()).pathname));
        await page.goto(site.server.url);
        const message = page.locator('#message');
        await message.waitFor();
        assert.match(await message.textContent(), new RegExp(`cannot run in this browser: it needs ${feature}`));
        assert.equal(await page.locator('#bar').isHidden(), true);
        assert.deepEqual(asked.filter((path) => /vorrel\.(js|wasm|data)$/.test(path)), []);
      });
    });
  }

  test('a download that fails is told in words', async () => {
    await inContext(site.browser, PHONE, async (context) => {
      await context.route('**/vorrel.data', (route) => route.abort('connectionreset'));
      const page = await context.newPage();
      await page.goto(site.server.url);
      const message = page.locator('#message');
      await message.waitFor({ timeout: 30000 });
      assert.match(await message.textContent(), /^vorrel could not load: .*vorrel\.data.*reload the page\.$/);
    });
  });

  test('a bad flag shows the program\'s own line', async () => {
    await inContext(site.browser, PHONE, async (context) => {
      const page = await context.newPage();
      await page.goto(site.server.url + '?no-such-flag');
      const message = page.locator('#message');
      await message.waitFor({ timeout: 30000 });
      assert.match(await message.textContent(), /^vorrel stopped: .*Unknown flag --no-such-flag/);
    });
  });

  // Served plain and compressed (the wasm's length then unknown until it ends).
  for (const gzip of [false, true]) {
    test(`the loading bar fills as the files arrive, then gives way to the game${gzip ? ' (gzip)' : ''}`, async () => {
      const compressing = await startServer(SITE, { gzip });
      try {
        await inContext(site.browser, PHONE, async (context) => {
          // Every value the bar shows, with when.
          await context.addInitScript(() => {
            window.barValues = [];
            new MutationObserver(() => {
              const bar = document.getElementById('bar');
              if (bar) window.barValues.push([Number(bar.getAttribute('aria-valuenow')), performance.now()]);
            }).observe(document, { subtree: true, attributes: true, attributeFilter: ['aria-valuenow'] });
          });
          const page = await context.newPage();
          // A slow line (about 2 MB/s), so the download takes many steps.
          const cdp = await context.newCDPSession(page);
          await cdp.send('Network.emulateNetworkConditions', {
            offline: false, latency: 20, downloadThroughput: 2e6, uploadThroughput: 1e6,
          });
          const game = new GamePage(page);
          await game.goto(compressing.url + '?trace=-');
          await page.waitForFunction(() => document.getElementById('cover').hidden, null, { timeout: 60000 });
          const { values, arrived } = await page.evaluate(() => ({
            values: window.barValues,
            arrived: Math.max(...performance.getEntriesByType('resource')
              .filter((e) => /vorrel\.(wasm|data)$/.test(e.name)).map((e) => e.responseEnd)),
          }));
          const shown = values.map(([value]) => value);
          assert.ok(shown.filter((v) => v > 0 && v < 100).length >= 3, `too few steps: ${shown}`);
          assert.deepEqual(shown, [...shown].sort((a, b) => a - b), 'the bar went back');
          const full = values.find(([value]) => value === 100);
          assert.ok(full, 'the bar was never full');
          // The bar's clock is the page's, the files' end is stamped by the network process:
          // the two may be a few milliseconds apart for the same last byte.
          assert.ok(full[1] >= arrived - 20, `full ${Math.round(arrived - full[1])} ms before the files had come`);
          assert.equal(await page.locator('#message').textContent(), '');
        });
      } finally {
        await compressing.close();
      }
    });
  }

  // Unprevented, chromium follows each tap with mousedown, mouseup and click (a second press for
  // SDL) and a double tap with dblclick.
  test('a tap arrives as touches alone, with no copied mouse press for SDL to read twice', async () => {
    await inContext(site.browser, PHONE, async (context) => {
      const game = await GamePage.open(context, site.server.url, { query: 'trace=-' });
      await game.waitForScene('TitleLayer');
      await game.page.waitForFunction(() => document.getElementById('cover').hidden);
      await game.page.evaluate(() => {
        window.seen = [];
        for (const type of ['touchstart', 'touchend', 'mousedown', 'mouseup', 'click', 'contextmenu', 'dblclick']) {
          document.addEventListener(type, (e) => window.seen.push(type), true);
        }
      });
      for (let i = 0; i < 2; ++i) await game.tap(320, 1100);  // a double tap
      await game.page.waitForTimeout(300);
      assert.deepEqual(await game.page.evaluate(() => window.seen),
        ['touchstart', 'touchend', 'touchstart', 'touchend']);
    });
  });
});
