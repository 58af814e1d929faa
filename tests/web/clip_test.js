// clip_test.js BUILD_WEB: a match played on the game's page for some seconds and saved, then watched on
// watch.html at x1 from its first pass to its end with "Record a clip" pressed at the start and "Save
// the clip" at the end: the saved file is a WebM video of the canvas's size, of no more frames than the
// canvas showed while it recorded (within a tenth), lasting no longer than it recorded and at least half
// of it; how many frames a loaded machine's recorder keeps is printed. Where the browser cannot record
// WebM, the page must offer no button.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { openPage, screenPoint, canvasWidth, canvasHeight } = require('./page');
const { engineName, keepSavedFiles, savedFile } = require('./engines');
const { readWebm } = require('./webm');

const buildDir = path.resolve(process.argv[2]);
const recording = `clip-test-${engineName}.trace`; // one for each engine's test, run side by side
const playMs = 5000;
const closeEnough = 0.1;

// The browser's frames in which the canvas changed while window.counting is set: the frames it showed,
// which a recorder of the canvas can take.
const countFrames = `
  window.framesDrawn = 0;
  let changed = false;
  for (const name of ['putImageData', 'drawImage', 'fillRect']) {
    const draw = CanvasRenderingContext2D.prototype[name];
    CanvasRenderingContext2D.prototype[name] = function (...args) {
      if (this.canvas.id === 'canvas') changed = true;
      return draw.apply(this, args);
    };
  }
  (function shown() {
    if (changed && window.counting) window.framesDrawn += 1;
    changed = false;
    requestAnimationFrame(shown);
  })();
  window.tarvoloWatchEnded = (code) => { window.watchEnded = code; };`;

async function playAndSave(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById('cover').hidden, null, { timeout: 30000 });
  for (const [x, y] of [[300, 500], [150, 450], [300, 30], [450, 400], [300, 30]]) {
    const point = await screenPoint(page, x, y);
    await page.mouse.click(point.x, point.y);
    await page.waitForTimeout(playMs / 5);
  }
  await page.keyboard.press('Escape');
  await page.waitForSelector('#again:not([hidden])');
  return (await savedFile(page, '#cover button.save')).bytes;
}

async function recordTheWatch(page, url) {
  await page.goto(`${url}watch.html?replay=${recording}`);
  const offered = await page.waitForFunction(() => document.readyState === 'complete', null, { timeout: 30000 })
    .then(() => page.evaluate(() => document.getElementById('clip') !== null));
  if (!offered) return null;
  await page.waitForFunction(() => /x1$/.test(document.title), null, { timeout: 30000 });
  await page.evaluate(() => { window.counting = true; window.recordStart = performance.now(); });
  await page.click('#clip');
  await page.waitForFunction(() => window.watchEnded !== undefined, null, { timeout: 60000 });
  const [frames, ms] = await page.evaluate(() => {
    window.counting = false;
    return [window.framesDrawn, performance.now() - window.recordStart];
  });
  const clip = await savedFile(page, '#clip');
  return { frames, ms, clip };
}

async function main() {
  const { page, faults, close, url } = await openPage(buildDir, { init: keepSavedFiles + countFrames });
  try {
    fs.writeFileSync(path.join(buildDir, recording), await playAndSave(page, url));
    const watched = await recordTheWatch(page, url);
    const canRecord = await page.evaluate(() => Boolean(window.MediaRecorder && MediaRecorder.isTypeSupported('video/webm')));
    if (!watched) {
      assert.ok(!canRecord, 'a browser that records WebM is offered the button');
      console.log(`clip test (${engineName}): no WebM recorder, no button`);
      return;
    }
    const { frames, ms, clip } = watched;
    assert.strictEqual(clip.name, 'tarvolo-clip.webm');
    const video = readWebm(clip.bytes);
    assert.strictEqual(video.docType, 'webm', 'the clip is a WebM file');
    assert.deepStrictEqual([video.width, video.height], [canvasWidth, canvasHeight], 'the clip is the canvas\'s size');
    const times = video.frameTimesMs;
    const lengthMs = times[times.length - 1] - times[0];
    const report = `${times.length} frames over ${(lengthMs / 1000).toFixed(2)} s, the canvas drawn ${frames} times ` +
      `over ${(ms / 1000).toFixed(2)} s; ${clip.bytes.length} bytes, ${((clip.bytes.length / ms) * 60000 / 1e6).toFixed(2)} MB a minute`;
    // A recorder starved of the processor drops frames, and its last ones, as on a busy machine of a
    // viewer's (a two-core machine running tests beside it kept a fifth of them): how close the clip
    // comes to the watch is a speed, printed here, not asserted. What holds on any
    // machine: the clip holds no frame the canvas did not show, lasts no longer than it recorded, and
    // moves, at least over half of it.
    assert.ok(times.length >= 2 && times.length <= (1 + closeEnough) * frames, `the clip's frames are the canvas's: ${report}`);
    assert.ok(lengthMs <= (1 + closeEnough) * ms, `the clip lasts no longer than it recorded: ${report}`);
    assert.ok(lengthMs >= ms / 2, `the clip lasts at least half of what it recorded: ${report}`);
    assert.deepStrictEqual(faults, [], 'the console stays clean');
    console.log(`clip test (${engineName}): ${report}`);
  } finally {
    await close();
    fs.rmSync(path.join(buildDir, recording), { force: true });
  }
}

main().catch((error) => {
  console.error(error.stack || error);
  process.exit(1);
});
