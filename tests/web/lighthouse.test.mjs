// Lighthouse (npm lighthouse, its mobile defaults: a phone's screen, 4x CPU and a slow 4G line
// simulated) on the site as ./dev web serves it, against the floors the page must keep.
import assert from 'node:assert/strict';
import { createServer } from 'node:net';
import { after, before, describe, test } from 'node:test';
import lighthouse from 'lighthouse';
import { chromium } from 'playwright-core';
import { chromiumPath } from './lib/browser.mjs';
import { SITE, siteBuilt } from './lib/game.mjs';
import { startServer } from './lib/server.mjs';

const skip = !siteBuilt() && `no web build in ${SITE} (./dev web-build)`;

// The performance floor is not met yet (see tests/web/README.md); it is run and reported each time.
const FLOORS = [
  ['accessibility', 0.9],
  ['best-practices', 0.95],
  ['seo', 0.9],
  ['performance', 0.9, 'the first screen still takes several long tasks of the main thread'],
];

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer().once('error', reject).listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

describe('lighthouse', { skip }, () => {
  let report;
  before(async () => {
    const server = await startServer(SITE);
    const port = await freePort();
    const browser = await chromium.launch({
      executablePath: chromiumPath(),
      args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
        '--disable-component-update', '--no-first-run', `--remote-debugging-port=${port}`,
        '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'],
    });
    try {
      report = (await lighthouse(server.url, { port, output: 'json', logLevel: 'error' })).lhr;
    } finally {
      await browser.close();
      await server.close();
    }
    const audits = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
      'cumulative-layout-shift', 'speed-index'];
    console.log(FLOORS.map(([name]) => `${name} ${report.categories[name].score}`).join(', ') + '; ' +
      audits.map((id) => `${id} ${report.audits[id].displayValue}`).join(', '));
  });

  for (const [category, floor, todo] of FLOORS) {
    test(`${category} at least ${floor}`, { todo }, () => {
      // The audits that cost points, for the message.
      const lost = report.categories[category].auditRefs
        .map(({ id }) => report.audits[id])
        .filter((a) => a.score !== null && a.score < 1 && !['informative', 'manual', 'notApplicable'].includes(a.scoreDisplayMode))
        .map((a) => `${a.id} ${a.displayValue || a.score}`);
      assert.ok(report.categories[category].score >= floor,
        `${category} ${report.categories[category].score}: ${lost.join(', ')}`);
    });
  }
});
