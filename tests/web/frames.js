// frames.js: a frame as RGBA bytes, read from and written to 24-bit BMP, two frames compared, the page's canvas
// read, and a script given the desktop's snaps of the same passes.
'use strict';
const assert = require('assert');
const fs = require('fs');

// An uncompressed 24-bit BMP, as tarvolo-trace's snap writes it, bottom-up or top-down.
function readBmp(bytes) {
  if (bytes.toString('latin1', 0, 2) !== 'BM' || bytes.readUInt16LE(28) !== 24) throw new Error('not a 24-bit BMP');
  const offset = bytes.readUInt32LE(10);
  const width = bytes.readInt32LE(18);
  const rows = bytes.readInt32LE(22);
  const height = Math.abs(rows);
  const stride = Math.ceil((width * 3) / 4) * 4;
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    const row = offset + (rows > 0 ? height - 1 - y : y) * stride;
    for (let x = 0; x < width; ++x) {
      const from = row + x * 3;
      const to = (y * width + x) * 4;
      rgba[to] = bytes[from + 2];
      rgba[to + 1] = bytes[from + 1];
      rgba[to + 2] = bytes[from];
      rgba[to + 3] = 255;
    }
  }
  return { width, height, rgba };
}

function writeBmp(file, frame) {
  const stride = Math.ceil((frame.width * 3) / 4) * 4;
  const bytes = Buffer.alloc(54 + stride * frame.height);
  bytes.write('BM', 0, 'latin1');
  bytes.writeUInt32LE(bytes.length, 2);
  bytes.writeUInt32LE(54, 10);
  bytes.writeUInt32LE(40, 14);
  bytes.writeInt32LE(frame.width, 18);
  bytes.writeInt32LE(frame.height, 22);
  bytes.writeUInt16LE(1, 26);
  bytes.writeUInt16LE(24, 28);
  for (let y = 0; y < frame.height; ++y)
    for (let x = 0; x < frame.width; ++x) {
      const from = (y * frame.width + x) * 4;
      const to = 54 + (frame.height - 1 - y) * stride + x * 3;
      bytes[to] = frame.rgba[from + 2];
      bytes[to + 1] = frame.rgba[from + 1];
      bytes[to + 2] = frame.rgba[from];
    }
  fs.writeFileSync(file, bytes);
}

// Channel bits of a 5-6-5 pixel: red, green, blue.
const stepBits = [5, 6, 5];

// The pixels of `a` and `b` whose red, green or blue, each cut to its 5-6-5
// bits, differ by more than one step; the first of them as "x,y a=r,g,b b=r,g,b".
function compareWithinOneStep(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    return { count: a.width * a.height, first: `sizes ${a.width}x${a.height} and ${b.width}x${b.height}` };
  let count = 0;
  let first = '';
  for (let i = 0; i < a.width * a.height; ++i) {
    const off = stepBits.some((bits, c) => Math.abs((a.rgba[i * 4 + c] >> (8 - bits)) - (b.rgba[i * 4 + c] >> (8 - bits))) > 1);
    if (!off) continue;
    if (count++ === 0) {
      const colour = (f) => [0, 1, 2].map((c) => f.rgba[i * 4 + c]).join(',');
      first = `${i % a.width},${Math.floor(i / a.width)} page=${colour(a)} desktop=${colour(b)}`;
    }
  }
  return { count, first };
}

// The canvas as it stands and the frames shown so far, read in one go between two passes.
function grabInPage() {
  const copy = document.createElement('canvas');
  copy.width = 600;
  copy.height = 670;
  const context = copy.getContext('2d', { willReadFrequently: true });
  context.drawImage(document.getElementById('canvas'), 0, 0);
  const bytes = context.getImageData(0, 0, 600, 670).data;
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return { frame: window.framesShown, pixels: btoa(text) };
}

// The recording with a `snap` after each of the given passes, splitting a `step N` where one falls inside it.
function withSnaps(script, snaps) {
  const wanted = [...snaps].sort((a, b) => a.pass - b.pass);
  const lines = [];
  let passes = 0;
  for (const line of script.split('\n')) {
    const step = line.match(/^step(?: (\d+))?$/);
    if (!step) {
      lines.push(line);
      continue;
    }
    let left = Number(step[1] || 1);
    while (wanted.length && wanted[0].pass <= passes + left) {
      const before = wanted[0].pass - passes;
      if (before > 0) lines.push(`step ${before}`);
      passes += before;
      left -= before;
      lines.push(`snap ${wanted.shift().file}`);
    }
    if (left > 0) lines.push(`step ${left}`);
    passes += left;
  }
  assert.strictEqual(wanted.length, 0, `the recording has only ${passes} passes`);
  return lines.join('\n');
}

module.exports = { readBmp, writeBmp, compareWithinOneStep, grabInPage, withSnaps };
