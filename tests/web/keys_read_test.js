// keys_read_test.js SOURCE: the keys stage.js hands each program are the keys that program reads.
//
// The game reads Escape alone (the rules' escapeKey, held to SDL's key in src/shell/main_loop.cpp); the watch reads the keys of takeKey in
// tools/trace/trace_show.cpp and Escape, but S, which saves the frame beside the recording on the desktop, has no
// file to save beside on the page. A key added to either program and not to the page, or the other way round, fails.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');

const sourceDir = path.resolve(process.argv[2]);
const read = (file) => fs.readFileSync(path.join(sourceDir, file), 'utf8');

// The browser's KeyboardEvent.key of each SDL key a program reads.
const domKeys = {
  SDLK_ESCAPE: ['Escape'], SDLK_SPACE: [' '], SDLK_RIGHT: ['ArrowRight'], SDLK_UP: ['ArrowUp'], SDLK_DOWN: ['ArrowDown'],
  SDLK_PLUS: ['+'], SDLK_EQUALS: ['='], SDLK_KP_PLUS: ['+'], SDLK_MINUS: ['-'], SDLK_KP_MINUS: ['-'], SDLK_HOME: ['Home'],
};
const desktopOnly = ['SDLK_s'];

function keysOf(symbols) {
  return [...new Set(symbols.filter((s) => !desktopOnly.includes(s)).flatMap((s) => {
    assert.ok(domKeys[s], `no browser key is known for ${s}: add it here and to stage.js`);
    return domKeys[s];
  }))].sort();
}

function symbolsIn(text, pattern) {
  const found = text.match(pattern);
  assert.ok(found, `${pattern} is not found`);
  return found[1].match(/SDLK_\w+/g);
}

// stage.js's keysRead, read as the object literal it is.
const stage = read('web/stage.js');
const table = stage.match(/const keysRead = (\{[\s\S]*?\n  \});/);
assert.ok(table, 'stage.js has no keysRead');
const keysRead = Function(`return ${table[1]};`)();

const gameReads = symbolsIn(read('src/shell/main_loop.cpp'), /static_assert\(escapeKey == (SDLK_\w+)\)/);
const watchReads = symbolsIn(read('tools/trace/trace_show.cpp'), /void takeKey\(SDLKey key\)\n\{([\s\S]*?)\n\}/);
assert.deepStrictEqual([...keysRead['tarvolo.js']].sort(), keysOf(gameReads), 'the game page hands the game the keys it reads');
assert.deepStrictEqual([...keysRead['watch.js']].sort(), keysOf([...watchReads, ...gameReads]), 'the watch page hands the watch the keys it reads');
console.log(`keys read: the game ${keysRead['tarvolo.js'].length}, the watch ${keysRead['watch.js'].length}, as the programs read them`);
