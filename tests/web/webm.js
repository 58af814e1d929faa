// webm.js: what a WebM file holds, read from its EBML: the document type, the video track's size and
// each of its frames' times, for the clip test to judge a recorder's file by.
'use strict';

// The master elements read inside out; every other element is skipped by its size. A recorder writes
// the segment and its clusters with an unknown size, so masters are entered without heeding theirs.
const masters = new Set([0x1a45dfa3, 0x18538067, 0x1f43b675, 0x1654ae6b, 0xae, 0xe0, 0xa0, 0x1549a966]);
const ids = { docType: 0x4282, timecodeScale: 0x2ad7b1, trackNumber: 0xd7, trackType: 0x83, width: 0xb0, height: 0xba,
  clusterTime: 0xe7, simpleBlock: 0xa3, block: 0xa1 };
const videoTrackType = 1;

// A variable-length integer at `at`: its value (the length marker kept for an ID) and its length.
function vint(bytes, at, keepMarker) {
  const first = bytes[at];
  let length = 1;
  while (length <= 8 && !(first & (0x80 >> (length - 1)))) length++;
  if (length > 8) throw new Error(`webm: no EBML number at byte ${at}`);
  let value = keepMarker ? first : first & (0xff >> length);
  for (let i = 1; i < length; i++) value = value * 256 + bytes[at + i];
  return { value, length };
}

function unsigned(bytes, at, size) {
  let value = 0;
  for (let i = 0; i < size; i++) value = value * 256 + bytes[at + i];
  return value;
}

// { docType, width, height, frameTimesMs }: the video track's frames, in the order they are stored.
function readWebm(bytes) {
  const found = { docType: null, width: 0, height: 0, frameTimesMs: [] };
  const tracks = new Map(); // a track's number: its type
  let track = {};
  let scaleNs = 1000000;
  let clusterTime = 0;
  const blocks = [];
  for (let at = 0; at < bytes.length; ) {
    const id = vint(bytes, at, true);
    const size = vint(bytes, at + id.length, false);
    const body = at + id.length + size.length;
    at = masters.has(id.value) ? body : body + size.value;
    if (id.value === 0xae) track = {};
    else if (id.value === ids.docType) found.docType = bytes.subarray(body, body + size.value).toString('latin1');
    else if (id.value === ids.timecodeScale) scaleNs = unsigned(bytes, body, size.value);
    else if (id.value === ids.trackNumber) track.number = unsigned(bytes, body, size.value);
    else if (id.value === ids.trackType) tracks.set(track.number, unsigned(bytes, body, size.value));
    else if (id.value === ids.width) found.width = unsigned(bytes, body, size.value);
    else if (id.value === ids.height) found.height = unsigned(bytes, body, size.value);
    else if (id.value === ids.clusterTime) clusterTime = unsigned(bytes, body, size.value);
    else if (id.value === ids.simpleBlock || id.value === ids.block) {
      const number = vint(bytes, body, false);
      blocks.push({ track: number.value, time: clusterTime + bytes.readInt16BE(body + number.length) });
    }
  }
  found.frameTimesMs = blocks.filter((b) => tracks.get(b.track) === videoTrackType).map((b) => (b.time * scaleNs) / 1e6);
  return found;
}

module.exports = { readWebm };
