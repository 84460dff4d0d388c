// The settings in a browser that will not keep them (storage switched off, none at all, an open
// that never answers, a private window out of room): the game starts empty, tells the player once
// in the page that the progress will not be kept, and plays on.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { newContext } from './lib/browser.mjs';
import { GamePage, SITE, siteBuilt } from './lib/game.mjs';
import { servedSite } from './lib/site.mjs';

const skip = !siteBuilt() && `no web build in ${SITE} (./dev web-build)`;
const NOT_KEPT = 'This browser does not let the game save: your progress will not be kept after this visit.';

// Each way of taking IndexedDB away, set up before the page's scripts, and the lines the store logs.
const browsers = [
  ['switched off', () => {
    const open = () => {
      throw new Error('storage is switched off');
    };
    Object.defineProperty(window, 'indexedDB', { value: { open }, configurable: true });
  }, [
    "Store: the browser's storage (IndexedDB) cannot be read (storage is switched off); starting empty",
    "Store: cannot save to the browser's storage (IndexedDB): storage is switched off; the progress is kept while the page stays open",
  ]],
  ['missing', () => {
    delete window.indexedDB;
    Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
  }, [
    "Store: the browser's storage (IndexedDB) cannot be read (this browser has no IndexedDB); starting empty",
  ]],
  // A request whose events never come: the game waits a few seconds, then starts without it and
  // never writes to it.
  ['never answering', () => {
    const open = () => ({});
    Object.defineProperty(window, 'indexedDB', { value: { open }, configurable: true });
  }, ["Store: the browser's storage (IndexedDB) cannot be read (no answer); starting empty"]],
];

describe('settings without storage', { skip }, () => {
  const site = servedSite();

  for (const [name, takeAway, logged] of browsers) {
    test(`storage ${name}: the player is told once and play goes on`, async () => {
      const context = await newContext(site.browser);
      try {
        await context.addInitScript(takeAway);
        // Two presets and the stage's own write: three saves that fail.
        const game = await GamePage.open(context, site.server.url, {
          query: 'scene=Stage1&autoplay&trace=-&set=DB_MAX_STAGE_NO=3&set=DB_HELP_DONE=1',
        });
        await game.waitForEvent((e) => e.frame >= 240, { what: 'frame 240' });
        const stores = game.events().filter((e) => e.event === 'store');
        assert.ok(stores.length >= 1, 'the stage writes to the store');
        assert.deepEqual(game.lines.filter((l) => l.startsWith('Store: ')), logged);
        const notice = game.page.locator('#notice');
        assert.equal(await notice.locator('p').textContent(), NOT_KEPT);
        assert.equal(await notice.isVisible(), true);
        await notice.locator('button').click();
        assert.equal(await notice.isVisible(), false);
        assert.deepEqual(game.errors, []);
      } finally {
        await context.close();
      }
    });
  }

  test('storage that keeps the progress says nothing', async () => {
    const context = await newContext(site.browser);
    try {
      const game = await GamePage.open(context, site.server.url, { query: 'scene=Stage1&autoplay&trace=-' });
      await game.waitForEvent((e) => e.frame >= 240, { what: 'frame 240' });
      assert.deepEqual(game.lines.filter((l) => l.startsWith('Store: ')), []);
      assert.equal(await game.page.locator('#notice').isVisible(), false);
    } finally {
      await context.close();
    }
  });
});
