// watch_test.js BUILD_WEB TRACE_TOOL OUT_DIR RECORDING: a recording watched on watch.html, frame for frame against
// the desktop.
//
// The page is given the recording (?replay=, served beside it) and watched with
// the desktop viewer's keys: Space pauses on a step the caption names, Right
// shows the next one, Home goes back to the first pass, and at 8x the watch
// runs to its end. Each time the canvas is read, the desktop's tarvolo-trace
// snaps the same pass, and every pixel must lie within one 5-6-5 step of it.
// A recording of another version, opened with the file chooser, is watched all
// the same, with the desktop's warning said on the page; one chosen after it is
// watched in its turn. Any console warning or error fails the test.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { openPage, canvasWidth, canvasHeight } = require('./page');
const { readBmp, compareWithinOneStep, writeBmp, grabInPage, withSnaps } = require('./frames');

const [buildDir, traceTool, outDir, recording] = process.argv.slice(2).map((p) => path.resolve(p));
const sourceDir = path.resolve(__dirname, '../..');
const script = fs.readFileSync(recording, 'utf8');
const init = 'window.tarvoloWatchEnded = (code) => { window.watchEnded = code; };';

async function captionMatching(page, pattern) {
  await page.waitForFunction((source) => new RegExp(source).test(document.title), pattern.source, { timeout: 20000 });
  // The caption follows the title a moment later, and the clock may tick meanwhile.
  const said = () => document.getElementById('caption').textContent === document.title;
  await page.waitForFunction(said, null, { timeout: 5000 }).catch(() => assert.fail('the caption is said under the canvas'));
  return page.title();
}

async function pausedStep(page, pattern) {
  return Number((await captionMatching(page, pattern)).match(/paused, step (\d+)$/)[1]);
}

// The passes the script runs before the Escape that ends it, whose pass draws nothing.
function passesBeforeEscape() {
  const out = execFileSync(traceTool, ['-'], { cwd: sourceDir, input: script, maxBuffer: 1 << 30 }).toString().trim().split('\n');
  return JSON.parse(out[out.length - 1]).step - 1;
}

async function watchWithKeys(page, grab) {
  await page.keyboard.press('Space');
  const first = await pausedStep(page, /^Tarvolo replay \d:\d\d \/ \d:\d\d x1 paused, step \d+$/);
  assert.ok(first > 0, 'Space pauses on a step past the first');
  await grab('paused', first);
  await page.keyboard.press('ArrowRight');
  assert.strictEqual(await pausedStep(page, new RegExp(`paused, step ${first + 1}$`)), first + 1, 'Right shows one more pass');
  await grab('right', first + 1);
  await page.keyboard.press('Home');
  await captionMatching(page, /^Tarvolo replay 0:00 \/ \d:\d\d x1 paused, step 1$/);
  await grab('home', 1);
  await page.keyboard.press('Space');
  await captionMatching(page, /x1$/);
  for (const speed of [2, 4, 8]) {
    await page.keyboard.press('ArrowUp');
    await captionMatching(page, new RegExp(`x${speed}$`));
  }
  await page.waitForFunction(() => window.watchEnded !== undefined, null, { timeout: 20000 });
  assert.strictEqual(await page.evaluate(() => window.watchEnded), 0, 'the watch ends with status 0');
  await grab('end', passesBeforeEscape());
}

function checkFrames(grabs) {
  const snaps = grabs.map((g, i) => ({ pass: g.pass, file: path.join(outDir, `desktop-${i}.bmp`) }));
  const scriptFile = path.join(outDir, 'snapped.trace');
  fs.writeFileSync(scriptFile, withSnaps(script, snaps));
  execFileSync(traceTool, [scriptFile], { cwd: sourceDir, stdio: 'ignore' });
  grabs.forEach((g, i) => {
    const web = { width: canvasWidth, height: canvasHeight, rgba: Buffer.from(g.pixels, 'base64') };
    writeBmp(path.join(outDir, `web-${i}.bmp`), web);
    const faults = compareWithinOneStep(web, readBmp(fs.readFileSync(snaps[i].file)));
    assert.strictEqual(faults.count, 0, `${g.name} (step ${g.pass}): ${faults.count} pixels off, first ${faults.first}`);
  });
}

// A recording of another version opened with the file chooser: the desktop's warning is said on the page and
// the watch goes on; the desktop's own recording chosen next is watched on the page loaded afresh, unwarned,
// until Escape ends it.
async function warnsOfAnotherVersion(page, url) {
  const other = script.replace(/^# Tarvolo [^,]*,/, '# Tarvolo 0.0.1,');
  assert.notStrictEqual(other, script, 'the recording names its version first');
  const otherFile = path.join(outDir, 'other-version.trace');
  fs.writeFileSync(otherFile, other);
  await page.goto(`${url}watch.html`);
  await page.locator('#file').setInputFiles(otherFile);
  // The length is known only after the first pass, and the warning comes before it.
  await captionMatching(page, /\/ \d:\d\d x1$/);
  const warning = /recorded with Tarvolo 0\.0\.1, this is Tarvolo 1\.0\.0; replaying it all the same/;
  assert.match(await page.locator('#notes').textContent(), warning, 'the page says the recording is of another version');
  await page.locator('#file').setInputFiles(recording);
  await page.waitForFunction(() => document.getElementById('notes').textContent === '', null, { timeout: 20000 });
  await captionMatching(page, /\/ \d:\d\d x1$/);
  assert.strictEqual(await page.locator('#notes').textContent(), '', 'a recording of this version is watched unwarned');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.watchEnded !== undefined, null, { timeout: 5000 });
  assert.match(await page.title(), /^Tarvolo replay 0:0\d \//, 'Escape ends the watch before the recording ends');
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  fs.writeFileSync(path.join(buildDir, 'watched.trace'), script);
  const { page, faults, close, url } = await openPage(buildDir, { init });
  try {
    const grabs = [];
    const grab = async (name, pass) => grabs.push({ name, pass, ...(await page.evaluate(grabInPage)) });
    await page.goto(`${url}watch.html?replay=watched.trace`);
    await captionMatching(page, /^Tarvolo replay \d:\d\d \/ \d:\d\d x1$/);
    await watchWithKeys(page, grab);
    await page.screenshot({ path: path.join(outDir, 'watch.png') });
    checkFrames(grabs);
    await warnsOfAnotherVersion(page, url);
    assert.deepStrictEqual(faults, [], 'the console stays clean');
    console.log(`watch test: ${grabs.length} frames within one 5-6-5 step of the desktop's, screenshot ${outDir}/watch.png`);
  } finally {
    await close();
  }
}

main().catch((error) => {
  console.error(error.stack || error);
  process.exit(1);
});
