// Lays out the web site from the program's files and the page of web/, for any static host:
//   node tools/web/site.mjs PROGRAM_DIR PAGE_DIR FONT SITE_DIR
// The program (vorrel.js, vorrel.wasm, vorrel.data) and the font that streams in after the title
// go into a folder named by the hash of every file, STAMP/, which a host may let browsers keep for
// a year: a new build is a new folder. The page's files stay at the top, to be checked on every
// visit; the page's script and the service worker learn the stamp where they hold
// '@VORREL_BUILD@'. Beside every file that compresses, its brotli (.br) and gzip (.gz) copies.
// Nothing is written when the site already holds this stamp.
import { createHash } from 'node:crypto';
import { mkdir, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { extname, join } from 'node:path';
import { promisify } from 'node:util';
import { brotliCompress, constants, gzip } from 'node:zlib';

const [programDir, pageDir, fontFile, siteDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node tools/web/site.mjs PROGRAM_DIR PAGE_DIR FONT SITE_DIR');
  process.exit(2);
}

const PROGRAM = ['vorrel.js', 'vorrel.wasm', 'vorrel.data'];
// The name the page's program asks for (engine/backend/web/StreamedFont).
const FONT = 'vorrel-font.otf';
const COMPRESSED = new Set(['.html', '.js', '.wasm', '.data', '.otf', '.webmanifest', '.json', '.svg', '.txt']);
const STAMP_MARK = '@VORREL_BUILD@';

const sources = [
  ...PROGRAM.map((name) => ({ from: join(programDir, name), to: name, stamped: true })),
  { from: fontFile, to: FONT, stamped: true },
  ...(await readdir(pageDir)).sort().map((name) => ({ from: join(pageDir, name), to: name, stamped: false })),
];
const hash = createHash('sha256');
for (const source of sources) {
  source.bytes = await readFile(source.from);
  hash.update(`${source.to} ${createHash('sha256').update(source.bytes).digest('hex')}\n`);
}
const stamp = hash.digest('hex').slice(0, 16);

const stampFile = join(siteDir, '.stamp');
if ((await readFile(stampFile, 'utf8').catch(() => '')) === stamp) process.exit(0);

await rm(siteDir, { recursive: true, force: true });
await mkdir(join(siteDir, stamp), { recursive: true });
const writes = sources.map(async (source) => {
  let bytes = source.bytes;
  if (!source.stamped && bytes.includes(STAMP_MARK)) bytes = Buffer.from(bytes.toString('utf8').replaceAll(STAMP_MARK, stamp));
  const path = join(siteDir, source.stamped ? join(stamp, source.to) : source.to);
  await writeFile(path, bytes);
  if (!COMPRESSED.has(extname(path)) || bytes.length < 1024) return;
  const [br, gz] = await Promise.all([
    promisify(brotliCompress)(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    }),
    promisify(gzip)(bytes, { level: 9 }),
  ]);
  if (br.length < bytes.length) await writeFile(path + '.br', br);
  if (gz.length < bytes.length) await writeFile(path + '.gz', gz);
});
await Promise.all(writes);
// Last, so that an interrupted run is done again; the tests read the stamp here too.
await writeFile(stampFile, stamp);
