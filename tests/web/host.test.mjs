// The site as ./dev web serves it and as the build lays it out for a static host: the types, the
// compressed copies the build wrote beside each file, a year's cache for the stamped folder and
// none for the page.
import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import { request } from 'node:http';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { SITE, siteBuilt, siteStamp } from './lib/game.mjs';
import { startServer } from './lib/server.mjs';

const skip = !siteBuilt() && `no web build in ${SITE} (./dev web-build)`;
const YEAR = 'public, max-age=31536000, immutable';

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    request(url, { headers }, (res) => {
      const chunks = [];
      res.on('data', (chunk) => chunks.push(chunk));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject).end();
  });
}

const decoded = (response) => ({
  br: brotliDecompressSync,
  gzip: gunzipSync,
}[response.headers['content-encoding']] || ((body) => body))(response.body);

describe('the host', { skip }, () => {
  let host;
  let stamp;
  before(async () => {
    host = await startServer(SITE);
    stamp = siteStamp();
  });
  after(() => host?.close());

  // [path, Accept-Encoding, type, encoding sent, cache]
  const cases = () => [
    ['', 'gzip, deflate, br', 'text/html; charset=utf-8', 'br', 'no-cache', 'index.html'],
    ['vorrel-page.js', 'gzip', 'text/javascript; charset=utf-8', 'gzip', 'no-cache'],
    ['sw.js', '', 'text/javascript; charset=utf-8', undefined, 'no-cache'],
    ['manifest.webmanifest', 'br', 'application/manifest+json', undefined, 'no-cache'],
    ['icon-192.png', 'br', 'image/png', undefined, 'no-cache'],
    [`${stamp}/vorrel.wasm`, 'br, gzip', 'application/wasm', 'br', YEAR],
    [`${stamp}/vorrel.wasm`, 'gzip', 'application/wasm', 'gzip', YEAR],
    [`${stamp}/vorrel.data`, '', 'application/octet-stream', undefined, YEAR],
    [`${stamp}/vorrel.js`, 'br', 'text/javascript; charset=utf-8', 'br', YEAR],
    [`${stamp}/vorrel-font.otf`, 'br', 'application/octet-stream', 'br', YEAR],
  ];
  test('each file with its type, its best accepted copy and its cache', async () => {
    for (const [path, accepted, type, encoding, cache, file = path] of cases()) {
      const response = await get(host.url + path, accepted ? { 'Accept-Encoding': accepted } : {});
      const what = `${path} (${accepted || 'plain'})`;
      assert.equal(response.status, 200, what);
      assert.equal(response.headers['content-type'], type, what);
      assert.equal(response.headers['content-encoding'], encoding, what);
      assert.equal(response.headers['cache-control'], cache, what);
      assert.equal(response.headers.vary, 'Accept-Encoding', what);
      assert.equal(Number(response.headers['content-length']), response.body.length, what);
      assert.deepEqual(decoded(response), await readFile(join(SITE, file)), what);
    }
  });

  test('a copy the browser has is confirmed, not sent again', async () => {
    const path = `${host.url}${stamp}/vorrel.wasm`;
    const first = await get(path, { 'Accept-Encoding': 'br' });
    const again = await get(path, { 'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    // The gzip copy is another body: its validator differs.
    const gzip = await get(path, { 'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag });
    assert.equal(gzip.status, 200);
  });

  test('nothing outside the site, and nothing that is not there', async () => {
    for (const path of ['../CMakeLists.txt', '%2e%2e/CMakeLists.txt', 'no-such-file.js', `${stamp}/`]) {
      assert.equal((await get(host.url + path)).status, 404, path);
    }
  });

  test('the build writes a brotli and a gzip copy beside every file that compresses', async () => {
    const compressible = /\.(html|js|wasm|data|otf|webmanifest|json|svg|txt)$/;
    const files = [];
    for (const folder of ['', stamp]) {
      for (const name of await readdir(join(SITE, folder))) {
        if (compressible.test(name)) files.push(join(folder, name));
      }
    }
    assert.ok(files.includes(`${stamp}/vorrel.wasm`) && files.includes('index.html'), String(files));
    for (const file of files) {
      const plain = await readFile(join(SITE, file));
      if (plain.length < 1024) continue;
      assert.deepEqual(brotliDecompressSync(await readFile(join(SITE, file + '.br'))), plain, file + '.br');
      assert.deepEqual(gunzipSync(await readFile(join(SITE, file + '.gz'))), plain, file + '.gz');
    }
  });
});
