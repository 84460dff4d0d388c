// The built site on a loopback server and one browser, opened before the tests of the `describe`
// that asks for them and closed after its last.
import { after, before } from 'node:test';
import { launch } from './browser.mjs';
import { SITE } from './game.mjs';
import { startServer } from './server.mjs';

export function servedSite() {
  const site = {};
  before(async () => {
    site.server = await startServer(SITE);
    site.browser = await launch();
  });
  after(async () => {
    await site.browser?.close();
    await site.server?.close();
  });
  return site;
}
