// The settings in a browser that will not keep them (storage switched off, a private window out
// of room): the game starts empty, says once that it cannot save, and plays on.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { newContext } from './lib/browser.mjs';
import { GamePage, SITE, siteBuilt } from './lib/game.mjs';
import { servedSite } from './lib/site.mjs';

const skip = !siteBuilt() && `no web build in ${SITE} (./dev web-build)`;

describe('settings without storage', { skip }, () => {
  const site = servedSite();

  test('a store that cannot be saved is reported once and play goes on', async () => {
    const context = await newContext(site.browser);
    try {
      await context.addInitScript(() => {
        const open = () => {
          throw new Error('storage is switched off');
        };
        Object.defineProperty(window, 'indexedDB', { value: { open }, configurable: true });
      });
      // Two presets and the stage's own write: three saves that fail.
      const game = await GamePage.open(context, site.server.url, {
        query: 'scene=Stage1&autoplay&trace=-&set=DB_MAX_STAGE_NO=3&set=DB_HELP_DONE=1',
      });
      await game.waitForEvent((e) => e.frame >= 240, { what: 'frame 240' });
      const stores = game.events().filter((e) => e.event === 'store');
      assert.ok(stores.length >= 1, 'the stage writes to the store');
      assert.deepEqual(game.lines.filter((l) => l.startsWith('Store: ')), [
        "Store: the browser's storage (IndexedDB) cannot be read (storage is switched off); starting empty",
        "Store: cannot save to the browser's storage (IndexedDB): storage is switched off; the progress is kept while the page stays open",
      ]);
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
    }
  });
});
