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

  // Without what the game needs the page says so in words, and does not fetch the game. (WebGL
  // that is there but gives no context, switched off or its driver blocked, is no reason: the
  // game then draws with SDL's software renderer.)
  const lacking = [
    ['WebAssembly', () => delete window.WebAssembly],
    ['WebGL', () => delete window.WebGLRenderingContext],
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

  // Each of the first load's files failing: a sentence for the player, the details in the console,
  // and a button that loads the game once the line is back.
  for (const file of ['vorrel.js', 'vorrel.wasm', 'vorrel.data']) {
    test(`a download of ${file} that fails is told in words, with a way to try again`, async () => {
      await inContext(site.browser, PHONE, async (context) => {
        const failing = (route) => route.abort('connectionreset');
        await context.route(`**/${file}`, failing);
        const game = new GamePage(await context.newPage());
        await game.goto(site.server.url + '?trace=-');
        const message = game.page.locator('#message');
        await message.waitFor({ timeout: 30000 });
        assert.equal(await message.textContent(), 'The game could not be downloaded. Check your connection and try again.');
        assert.ok(game.lines.some((line) => line.startsWith('vorrel could not load:') && line.includes(file)),
          game.lastLines());
        // The program's own report of the failure is all the page did not catch.
        game.errors.length = 0;
        await context.unroute(`**/${file}`, failing);
        await game.page.locator('#retry').click();
        await game.waitForScene('TitleLayer');
        await game.page.waitForFunction(() => document.getElementById('cover').hidden);
      });
    });
  }

  // The platform is the device's: Android's rules and addresses on Android, iOS's on an iPhone or
  // an iPad asking for desktop pages, the desktop's (with iOS's addresses) elsewhere; an address
  // naming one wins.
  const agents = [
    ['an Android phone', 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36', 0, '', 'android'],
    ['an iPhone', 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Mobile/15E148 Safari/604.1', 5, '', 'ios'],
    ['an iPad as a Mac', 'Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Safari/605.1.15', 5, '', 'ios'],
    ['a Mac', 'Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Safari/605.1.15', 0, '', 'desktop'],
    ['a Linux desktop', 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Safari/537.36', 0, '', 'desktop'],
    ['an Android phone told otherwise', 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36', 0, '&platform=ios', 'ios'],
  ];
  for (const [name, userAgent, touchPoints, query, platform] of agents) {
    test(`the game runs by the rules of its platform on ${name}`, async () => {
      const context = await site.browser.newContext({ ...PHONE, userAgent });
      try {
        await context.addInitScript((n) => Object.defineProperty(navigator, 'maxTouchPoints', { get: () => n }), touchPoints);
        // What the page asks of other hosts, which the test's routing refuses.
        const asked = [];
        await context.route('**/*', (route) => {
          const url = new URL(route.request().url());
          if (url.hostname === '127.0.0.1') return route.continue();
          asked.push(url.pathname);
          return route.abort('addressunreachable');
        });
        const game = await GamePage.open(context, site.server.url, { query: 'trace=-' + query });
        const launch = await game.waitForEvent((e) => e.event === 'analytics' && e.param === 'Awake',
          { what: 'the launch event' });
        const android = platform === 'android';
        assert.equal(launch.name, android ? 'vorrel_Android' : 'vorrel_iOS');
        const flags = await game.page.evaluate(() => Module.arguments);
        assert.deepEqual(flags.slice(flags.indexOf('--platform'), flags.indexOf('--platform') + 2), ['--platform', platform]);
        assert.equal(flags.filter((flag) => flag === '--platform').length, 1);
        await game.page.waitForFunction(() => performance.getEntriesByName('vorrel-started').length > 0);
        await game.waitForEvent(() => asked.some((path) => path.startsWith('/icon/txt/')), { what: 'the list request' });
        assert.deepEqual(asked.filter((path) => path.startsWith('/icon/txt/')),
          [android ? '/icon/txt/list_android.txt' : '/icon/txt/list_ios.txt']);
      } finally {
        await context.close();
      }
    });
  }

  // On its side a phone's game would be a narrow column: the player is asked to turn it, and a
  // stage under way waits paused meanwhile.
  test('a phone held sideways is asked to turn, and a stage waits for it', async () => {
    await inContext(site.browser, PHONE, async (context) => {
      const game = await GamePage.open(context, site.server.url, { query: 'scene=Stage1&trace=-', lockstep: true });
      await game.boot();
      const spawns = () => game.events().filter((e) => e.event === 'spawn').length;
      await game.runTo(120);
      const flying = spawns();
      assert.ok(flying > 0, 'no arrow in the first two seconds');
      const turn = game.page.locator('#turn');
      assert.equal(await turn.isVisible(), false);
      // The page's listener of the turn, added before this one, has run when this one runs.
      const turned = game.page.evaluate(() => new Promise((resolve) => matchMedia('(orientation: landscape)')
        .addEventListener('change', resolve, { once: true })));
      await game.page.setViewportSize({ width: 844, height: 390 });
      await turn.waitFor();
      await turned;
      assert.equal(await turn.textContent(), 'Turn your phone upright to play.');
      await game.runTo(420);
      assert.equal(spawns(), flying, 'arrows came while the phone was on its side');
      await game.page.setViewportSize({ width: 390, height: 844 });
      await turn.waitFor({ state: 'hidden' });
      // Escape resumes (the desktop's rules): arrows come again.
      await game.page.keyboard.press('Escape');
      await game.runTo(720);
      assert.ok(spawns() > flying, 'the stage did not go on after the resume');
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
  for (const compressed of [false, true]) {
    test(`the loading bar fills as the files arrive, then gives way to the game${compressed ? ' (compressed)' : ''}`, async () => {
      const compressing = await startServer(SITE, { compressed });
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
