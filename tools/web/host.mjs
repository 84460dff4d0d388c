// The web site's host, as a static host serves it to players: each file with its type, in the
// brotli or gzip copy the build wrote beside it when the browser takes that, with a validator,
// cached for a year when it lies in a build's stamped folder (its name changes with its content)
// and checked on every visit otherwise (the page, its script, the worker).
//   node tools/web/host.mjs SITE [PORT]     serves SITE on http://127.0.0.1:PORT/ (default 8080)
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

export const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
};

// A build's stamped folder: the first 16 hex digits of the hash of its files.
export const STAMPED = /^\/[0-9a-f]{16}\//;
export const LONG_CACHE = 'public, max-age=31536000, immutable';

// The copies a browser accepting ENCODINGS may get, best first.
function encodingsFor(accepted) {
  const list = [];
  if (/\bbr\b/.test(accepted)) list.push(['br', '.br']);
  if (/\bgzip\b/.test(accepted)) list.push(['gzip', '.gz']);
  return list;
}

async function fileInfo(file) {
  try {
    const info = await stat(file);
    return info.isFile() ? info : null;
  } catch {
    return null;
  }
}

// Serves ROOT (changeable with setRoot, to stand for a new build) on 127.0.0.1. `compressed`
// false sends every file plain, as a host that compresses nothing would.
export async function startHost(root, { port = 0, compressed = true } = {}) {
  let site = root;
  const server = createServer(async (req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      path = '/';
    }
    const file = normalize(join(site, path.endsWith('/') ? path + 'index.html' : path));
    const plain = file.startsWith(normalize(site) + sep) ? await fileInfo(file) : null;
    if (!plain || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(plain ? 405 : 404, { 'Content-Type': 'text/plain; charset=utf-8' });
      res.end(plain ? 'GET only' : 'not found');
      return;
    }
    let sent = file;
    let info = plain;
    const headers = {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Cache-Control': STAMPED.test(path) ? LONG_CACHE : 'no-cache',
      'X-Content-Type-Options': 'nosniff',
      Vary: 'Accept-Encoding',
      'Last-Modified': plain.mtime.toUTCString(),
    };
    let tag = `${plain.size.toString(36)}-${Math.floor(plain.mtimeMs).toString(36)}`;
    if (compressed) {
      for (const [encoding, suffix] of encodingsFor(req.headers['accept-encoding'] || '')) {
        const copy = await fileInfo(file + suffix);
        if (!copy) continue;
        sent = file + suffix;
        info = copy;
        headers['Content-Encoding'] = encoding;
        tag += '-' + encoding;
        break;
      }
    }
    headers.ETag = `"${tag}"`;
    if (req.headers['if-none-match'] === headers.ETag) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    headers['Content-Length'] = info.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    createReadStream(sent).on('error', () => res.destroy()).pipe(res);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    setRoot(newRoot) {
      site = newRoot;
    },
    close() {
      server.closeAllConnections();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site, port = '8080'] = process.argv.slice(2);
  if (!site) {
    console.error('usage: node tools/web/host.mjs SITE [PORT]');
    process.exit(2);
  }
  const host = await startHost(site, { port: Number(port) });
  console.log(`vorrel: ${host.url}`);
}
