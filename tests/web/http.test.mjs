// The browser's downloads keep the desktop's rules: only http and https, a time-out for the
// connection and one for a transfer that stops moving, and the 4 MB cap ending a download as soon
// as it is passed, whether the length is declared or not. The title screen's cross-promotion list
// is fetched from a loopback server that misbehaves in each of these ways; the game logs why it
// got no list, and the server sees the browser hang up.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { after, before, describe, test } from 'node:test';
import { launch, newContext } from './lib/browser.mjs';
import { GamePage, SITE, siteBuilt } from './lib/game.mjs';
import { startServer } from './lib/server.mjs';

const skip = !siteBuilt() && `no web build in ${SITE} (./dev web-build)`;
const CAP = 4 * 1024 * 1024;
const CHUNK = 64 * 1024;

// Each path answers in its own way. The two over the cap send a part and then hold the rest back
// until the browser hangs up, so what the browser had been sent when it hung up does not depend on
// how fast it reads: a declared length over the cap must end the download at its first bytes, an
// undeclared one once the cap is passed; a browser that only reported the cap, or waited for more,
// would keep the connection open.
const HELD_AFTER = { '/declared': CHUNK, '/undeclared': CAP + 4 * CHUNK };

function misbehavingServer() {
  const sent = {};
  const hungUp = {};  // path: a promise kept when the browser closes that download
  const headers = { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'text/plain', 'X-Content-Type-Options': 'nosniff' };
  const stream = async (res, path) => {
    sent[path] = 0;
    hungUp[path] = new Promise((resolve) => res.on('close', resolve));
    while (sent[path] < HELD_AFTER[path] && !res.destroyed) {
      if (!res.write(Buffer.alloc(CHUNK, 0x61))) await new Promise((r) => res.once('drain', r).once('close', r));
      sent[path] += CHUNK;
    }
  };
  const server = createServer((req, res) => {
    const path = new URL(req.url, 'http://127.0.0.1').pathname;
    if (path === '/declared') {
      res.writeHead(200, { ...headers, 'Content-Length': 3 * CAP });
      stream(res, path);
    } else if (path === '/undeclared') {
      res.writeHead(200, headers);
      stream(res, path);
    } else if (path === '/stalls') {
      res.writeHead(200, { ...headers, 'Content-Length': 100000 });
      res.write(Buffer.alloc(4000, 0x61));
    } else if (path === '/missing') {
      res.writeHead(404, headers);
      res.end('not here');
    }
    // /silent: the request is taken and never answered.
  });
  return { server, sent, hungUp };
}

describe('downloads', { skip }, () => {
  let site;
  let browser;
  let bad;
  let base;
  before(async () => {
    site = await startServer(SITE);
    browser = await launch();
    bad = misbehavingServer();
    await new Promise((resolve) => bad.server.listen(0, '127.0.0.1', resolve));
    base = `http://127.0.0.1:${bad.server.address().port}`;
  });
  after(async () => {
    await browser?.close();
    await site?.close();
    bad?.server.closeAllConnections();
    bad?.server.close();
  });

  // The list's URL, and the reason the game gives for having no list.
  const cases = () => [
    [`${base}/declared`, `response larger than ${CAP} bytes`],
    [`${base}/undeclared`, `response larger than ${CAP} bytes`],
    [`${base}/silent`, 'no connection within 10000 ms'],
    [`${base}/stalls`, 'no data for 10000 ms'],
    [`${base}/missing`, 'HTTP 404'],
    ['ftp://127.0.0.1/list', 'only http and https URLs are fetched: "ftp://127.0.0.1/list"'],
  ];

  // For each held download: whether the browser hung up while its page was still open.
  const hungUpWhileOpen = {};

  test('every broken answer ends the download with the desktop\'s reason', async () => {
    const results = await Promise.all(cases().map(async ([url, reason]) => {
      const context = await newContext(browser, undefined, { route: false });
      try {
        const game = await GamePage.open(context, site.url, { query: `trace=-&promo-url=${encodeURIComponent(url)}` });
        const line = await game.waitForEvent((e) => e.event === 'log' && e.text.includes(' : '), {
          timeout: 30000,
          what: `the log line for ${url}`,
        });
        const path = new URL(url).pathname;
        if (HELD_AFTER[path]) {
          hungUpWhileOpen[path] = await Promise.race([
            bad.hungUp[path].then(() => true),
            new Promise((resolve) => setTimeout(() => resolve(false), 15000)),
          ]);
        }
        return [url, line.text.slice(line.text.indexOf(' : ') + 3), reason];
      } finally {
        await context.close();
      }
    }));
    for (const [url, got, reason] of results) assert.equal(got, reason, url);
  });

  // What the server saw in the downloads of the test above: the browser hung up on what it had,
  // the first bytes of a declared length over the cap, a few chunks over the cap of an undeclared
  // one.
  test('a download over the cap is stopped as soon as it passes it', () => {
    for (const path of Object.keys(HELD_AFTER)) {
      assert.equal(hungUpWhileOpen[path], true, `${path}: the browser kept the download open (${bad.sent[path]} bytes sent)`);
    }
  });
});
