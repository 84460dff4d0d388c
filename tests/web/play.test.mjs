// The game played in the browser: by touch from the title to a stage, frame for frame the same
// as the native program given the same taps, drawing the title as the native program does, and
// keeping a cleared stage across a reload.
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { inContext } from './lib/browser.mjs';
import { GamePage, REPO, ruleEvents, runNative, scriptTaps, SITE, siteBuilt } from './lib/game.mjs';
import { claimedPng, solidPng } from './lib/png.mjs';
import { startIconServer } from './lib/icons.mjs';
import { compareShots } from './lib/shots.mjs';
import { servedSite } from './lib/site.mjs';

const skip = !siteBuilt() && `no web build in ${SITE} (./dev web-build)`;
const TAPS = join(REPO, 'tests/web/stage1-taps.txt');
// Nobody answers there: the title's cross-promotion icons fail at once, in both programs alike.
const NO_PROMO = 'http://127.0.0.1:9/none';
// The headless program's screen shape, so design pixels land on the same buttons.
const DEVICE = { viewport: { width: 450, height: 914 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

describe('play', { skip }, () => {
  const site = servedSite();
  let scratch;
  before(async () => {
    scratch = await mkdtemp(join(tmpdir(), 'vorrel-play-'));
  });
  after(async () => {
    if (scratch) await rm(scratch, { recursive: true, force: true });
  });

  test('touching START, the first stage and NEXT reaches play', async () => {
    await inContext(site.browser, DEVICE, async (context) => {
      const game = await GamePage.open(context, site.server.url, { query: `trace=-&promo-url=${NO_PROMO}` });
      // Each screen is given a second to come in before it is touched, as a player would.
      for (const [screen, x, y] of [['TitleLayer', 320, 845], ['MenuLayer', 110, 345], ['HelpLayer', 320, 1190]]) {
        await game.waitForScene(screen);
        await sleep(1500);
        await game.tap(x, y);
      }
      await game.waitForScene('Stage1');
      assert.deepEqual(game.errors, []);
    });
  });

  test('stage 1 played by taps gives the native run\'s sounds, screens and stores at the same frames', async () => {
    const script = await readFile(TAPS, 'utf8');
    const taps = scriptTaps(script);
    // Past the stage's clear and the stage select that follows it.
    const frames = taps.at(-1).frame + 300;
    const native = await runNative(['--script', TAPS, '--frames', String(frames), '--promo-url', NO_PROMO]);

    await inContext(site.browser, DEVICE, async (context) => {
      const game = await GamePage.open(context, site.server.url, { query: `trace=-&promo-url=${NO_PROMO}`, lockstep: true });
      await game.boot();
      for (const tap of taps) await game.tapAtFrame(tap.frame, tap.x, tap.y);
      await game.runTo(frames);
      const stepped = await game.steppedEvents();
      // The comparison means something only if the browser ran one frame a step.
      const offBeat = stepped.filter((line) => line.event.frame !== line.ranIn);
      assert.deepEqual(offBeat.slice(0, 3), [], 'trace lines logged in another step than their frame');

      const web = stepped.map((line) => line.event);
      assert.ok(web.some((e) => e.event === 'store' && e.key === 'DB_MAX_STAGE_NO' && e.value === 2),
        'stage 1 was not cleared');
      assert.deepEqual(ruleEvents(web), ruleEvents(native));
      assert.deepEqual(game.errors, []);
    });
  });

  test('game time stands still while the tab is hidden, and the stage comes back paused', async () => {
    await inContext(site.browser, DEVICE, async (context) => {
      const game = await GamePage.open(context, site.server.url, { query: 'scene=Stage1&autoplay&trace=-', lockstep: true });
      await game.boot();
      await game.runTo(600);
      const before = (await game.steppedEvents()).length;
      await game.hide(10000);
      await game.runTo(900);
      // Only the music may stop under the pause.
      assert.deepEqual((await game.steppedEvents()).slice(before).map((line) => line.event)
        .filter((e) => e.event !== 'music'), [], 'the stage went on under the pause');
      // Escape resumes it (the desktop's rules), with the click of a button.
      await game.page.keyboard.press('Escape');
      await game.runTo(1500);
      const after = (await game.steppedEvents()).slice(before);
      assert.equal(after.find((line) => line.event.event === 'sound').event.clip, 'cursor27');
      assert.ok(after.length > 10, 'the stage went on with too few events to tell');
      // Frame N still runs N steps after the boot, or one step later (the step that sees the tab
      // come back may run no frame); ten seconds played back at once would put frames earlier.
      const lags = new Set(after.map((line) => line.ranIn - line.event.frame));
      assert.equal(lags.size, 1, `frames ran at uneven steps: ${[...lags]}`);
      assert.ok([0, 1].includes([...lags][0]), `frames ran ${[...lags][0]} steps late`);
    });
  });

  test('the title is drawn as the native program draws it', async (t) => {
    // Late enough that the cross-promotion's failure has come in the browser too.
    const frame = 240;
    const picture = join(scratch, 'title.png');
    await runNative(['--frames', String(frame), '--screenshot', `${frame}:${picture}`, '--promo-url', NO_PROMO]);
    await inContext(site.browser, DEVICE, async (context) => {
      const game = await GamePage.open(context, site.server.url, { query: `trace=-&promo-url=${NO_PROMO}`, lockstep: true });
      await game.boot();
      await game.runTo(frame);
      const shot = await game.page.locator('#canvas').screenshot();
      const native = await readFile(picture);
      const { difference, spread } = await compareShots(game.page, shot, native, { width: 450, height: 914 });
      // Not one flat colour, and the native program's picture within the renderers' rounding
      // (the web build's labels are also in another font).
      t.diagnostic(`mean difference ${difference.toFixed(2)} a channel; spread ${spread.toFixed(1)}`);
      assert.ok(spread > 20, `the canvas is nearly blank (spread ${spread})`);
      assert.ok(difference < 6, `the title differs from the native one by ${difference} a channel`);
    });
  });

  test('downloaded icons are decoded and drawn as the native program draws them, and one too large is refused', async (t) => {
    const green = [20, 230, 40];
    const blue = [20, 40, 240];
    // A JPEG of one colour, as the browser's own encoder makes it.
    const page = await site.browser.newPage();
    const jpeg = Buffer.from(await page.evaluate(async ([r, g, b]) => {
      const canvas = new OffscreenCanvas(128, 128);
      const context = canvas.getContext('2d');
      context.fillStyle = `rgb(${r}, ${g}, ${b})`;
      context.fillRect(0, 0, 128, 128);
      const blob = await canvas.convertToBlob({ type: 'image/jpeg', quality: 0.95 });
      return [...new Uint8Array(await blob.arrayBuffer())];
    }, blue));
    await page.close();
    const icons = await startIconServer({
      '/huge.png': ['image/png', claimedPng(20000)],
      '/green.png': ['image/png', solidPng(128, green)],
      '/blue.jpg': ['image/jpeg', jpeg],
    });
    try {
      const list = icons.url('/list.txt');
      icons.files['/list.txt'] = ['text/plain', ['koi /huge.png', 'cat /green.png', 'dog /blue.jpg', 'emu /green.png']
        .map((app) => app.split(' ')).map(([name, icon]) => `${name} ${icons.url(icon)} https://store.example.org/${name} ${name} 0 1\n`)
        .join('')];
      const frame = 240;
      const picture = join(scratch, 'icons.png');
      const refused = /^Icon画像取得エラー : 20000 x 20000 pixels/;
      const nativeEvents = await runNative(['--frames', String(frame), '--screenshot', `${frame}:${picture}`, '--promo-url', list]);
      assert.ok(nativeEvents.some((e) => e.event === 'log' && refused.test(e.text)), 'the native program took the huge icon');
      await inContext(site.browser, DEVICE, async (context) => {
        const game = await GamePage.open(context, site.server.url, { query: `trace=-&promo-url=${encodeURIComponent(list)}`, lockstep: true });
        await game.boot();
        await game.runTo(frame);
        const logged = game.events().filter((e) => e.event === 'log').map((e) => e.text);
        assert.equal(logged.length, 1, `one line, for the huge icon: ${logged}`);
        assert.match(logged[0], refused);
        const shot = await game.page.locator('#canvas').screenshot();
        const { difference, counts } = await compareShots(game.page, shot, await readFile(picture), {
          width: 450, height: 914, colours: [green, blue],
        });
        t.diagnostic(`mean difference ${difference.toFixed(2)} a channel; icon pixels ${counts}`);
        // Two slots of the PNG and one of the JPEG, each some 70 pixels a side at this size.
        assert.ok(counts[0] > 2 * 2000, `too few pixels of the PNG icon: ${counts[0]}`);
        assert.ok(counts[1] > 2000, `too few pixels of the JPEG icon: ${counts[1]}`);
        assert.ok(difference < 6, `the title differs from the native one by ${difference} a channel`);
      });
    } finally {
      await icons.close();
    }
  });

  test('a cleared stage is still cleared after a reload and in a new tab', async () => {
    await inContext(site.browser, DEVICE, async (context) => {
      const game = await GamePage.open(context, site.server.url, { query: 'scene=Stage1&autoplay&trace=-', lockstep: true });
      await game.boot();
      assert.ok(!game.events().some((e) => e.event === 'loaded' && e.key === 'DB_MAX_STAGE_NO'),
        'a fresh profile has progress');
      await game.runTo(5000, '"DB_MAX_STAGE_NO"');
      assert.ok(game.events().some((e) => e.event === 'store' && e.key === 'DB_MAX_STAGE_NO' && e.value === 2),
        'stage 1 was not cleared');
      // The stage select comes next: the write has been handed to the browser by then.
      await game.runTo((await game.frame()) + 200, '"MenuLayer"');
      const stored = async (page) => {
        await page.boot();
        return page.waitForEvent((e) => e.event === 'loaded' && e.key === 'DB_MAX_STAGE_NO',
          { what: 'the stored DB_MAX_STAGE_NO' });
      };
      await game.goto(site.server.url + '?trace=-');
      assert.equal((await stored(game)).value, 2);
      await game.page.close();
      const tab = await GamePage.open(context, site.server.url, { query: 'trace=-', lockstep: true });
      assert.equal((await stored(tab)).value, 2);
    });
  });
});
