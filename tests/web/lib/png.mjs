// PNG files made in the test: a picture of one colour, and a header that claims a size its
// few bytes do not hold (a reader must refuse it from the header alone).
import { deflateSync } from 'node:zlib';

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

function png(width, height, rows) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6, 0, 0, 0], 8);  // 8 bits a channel, RGBA, no interlace
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows)),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// SIDE x SIDE pixels of [r, g, b].
export function solidPng(side, [r, g, b]) {
  const row = Buffer.alloc(1 + side * 4);  // filter byte 0, then the pixels
  for (let x = 0; x < side; ++x) row.set([r, g, b, 255], 1 + x * 4);
  return png(side, side, Buffer.concat(Array(side).fill(row)));
}

// A header of SIDE x SIDE pixels followed by one row's worth of data.
export function claimedPng(side) {
  return png(side, side, Buffer.alloc(1 + 4));
}
