// watch_test.js BUILD_WEB TRACE_TOOL OUT_DIR RECORDING: a recording watched on watch.html, frame for frame against
// the desktop.
//
// The page is given the recording (?replay=, served beside it) and watched with
// the desktop viewer's keys: Space pauses on a step the caption names, Right
// shows the next one, Home goes back to the first pass (the Step button
// clicked shows the next there), Space on the Play button resumes, and at 8x the watch
// runs to its end. Each time the canvas is read, the desktop's tarvolo-trace
// snaps the same pass, and every pixel must lie within one 5-6-5 step of it.
// On a phone (390x844, touch, 3 device pixels to the CSS pixel) the buttons under
// the canvas are tapped instead of the keys, and must show the same frames.
// A recording of another version, opened with the file chooser, is watched all
// the same, with the desktop's warning said on the page; one chosen after it,
// with a byte of its header that is not UTF-8, is said of as the desktop says it,
// and a third is watched unwarned. An address that gives no recording is said
// why on the cover, and a download that has begun says how much has come. Any
// console warning or error fails the test, but the browser's own for a fetch
// refused.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { execFileSync, spawnSync } = require('child_process');
const http = require('http');
const { openPage, canvasWidth, canvasHeight } = require('./page');
const { engineName, canTap } = require('./engines');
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

const control = (name) => `#controls button[data-key=${name}]`;

// The watch steered by `press` (each of the viewer's actions by its control's name): pause on a step,
// one more, back to the first, resume, three times faster. `atFirstPass` runs while paused there.
async function watchWith(page, grab, press, atFirstPass) {
  await press('pause');
  const first = await pausedStep(page, /^Tarvolo replay \d:\d\d \/ \d:\d\d x1 paused, step \d+$/);
  assert.ok(first > 0, 'the watch pauses on a step past the first');
  assert.strictEqual(await page.locator(control('pause')).textContent(), 'Play', 'paused, Pause reads Play');
  await grab('paused', first);
  await press('step');
  assert.strictEqual(await pausedStep(page, new RegExp(`paused, step ${first + 1}$`)), first + 1, 'one more pass');
  await grab('step', first + 1);
  await press('start');
  await captionMatching(page, /^Tarvolo replay 0:00 \/ \d:\d\d x1 paused, step 1$/);
  await grab('start', 1);
  await atFirstPass();
  await press('resume');
  await captionMatching(page, /x1$/);
  assert.ok(await page.locator(control('step')).isDisabled(), 'Step acts only paused');
  for (const speed of [2, 4, 8]) {
    await press('faster');
    await captionMatching(page, new RegExp(`x${speed}$`));
  }
}

async function watchEnded(page) {
  await page.waitForFunction(() => window.watchEnded !== undefined, null, { timeout: 20000 });
  assert.strictEqual(await page.evaluate(() => window.watchEnded), 0, 'the watch ends with status 0');
}

// The desktop's keys, but for Space on the Play button reached by the keyboard, which must act once.
const keyOf = { pause: 'Space', step: 'ArrowRight', start: 'Home', faster: 'ArrowUp' };
async function pressByKeyboard(page, name) {
  if (name !== 'resume') return page.keyboard.press(keyOf[name]);
  await page.focus(control('pause'));
  await page.keyboard.press('Space');
}

// At the first pass, paused: the mouse on Step shows the second, and Home the first again.
async function stepWithTheMouse(page) {
  await page.click(control('step'));
  await captionMatching(page, /paused, step 2$/);
  await page.keyboard.press('Home');
  await captionMatching(page, /paused, step 1$/);
}

async function watchWithKeys(page, grab) {
  await watchWith(page, grab, (name) => pressByKeyboard(page, name), () => stepWithTheMouse(page));
  await watchEnded(page);
  await grab('end', passesBeforeEscape());
}

// A phone's finger on the controls alone; at 8x, End ends the watch. The frames grabbed go to `grabs`.
// An engine that makes no touch (engines.js) clicks the controls instead.
async function watchWithTaps(browser, url, grabs) {
  const page = await browser.newPage({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const faults = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') faults.push(`${message.type()}: ${message.text()}`);
  });
  page.on('pageerror', (error) => faults.push(`exception: ${error.message}`));
  await page.addInitScript(init);
  const grab = async (name, pass) => grabs.push({ name, pass, ...(await page.evaluate(grabInPage)) });
  await page.goto(`${url}watch.html?replay=watched.trace`);
  await captionMatching(page, /^Tarvolo replay \d:\d\d \/ \d:\d\d x1$/);
  if (!canTap) console.log(`watch test: ${engineName} makes no touch: the phone's controls are clicked, not tapped`);
  const tap = (name) => (canTap ? page.tap : page.click).call(page, control(name === 'resume' ? 'pause' : name));
  await watchWith(page, grab, tap, () => page.screenshot({ path: path.join(outDir, 'watch-phone.png') }));
  await tap('end');
  await watchEnded(page);
  assert.match(await page.title(), /^Tarvolo replay 0:\d\d \//, 'End ends the watch before the recording ends');
  assert.ok(await page.locator(control('end')).isDisabled(), 'the controls rest once the watch is over');
  assert.deepStrictEqual(faults, [], 'the phone\'s console stays clean');
  await page.close();
}

function checkFrames(grabs, prefix) {
  const snaps = grabs.map((g, i) => ({ pass: g.pass, file: path.join(outDir, `${prefix}desktop-${i}.bmp`) }));
  const scriptFile = path.join(outDir, `${prefix}snapped.trace`);
  fs.writeFileSync(scriptFile, withSnaps(script, snaps));
  execFileSync(traceTool, [scriptFile], { cwd: sourceDir, stdio: 'ignore' });
  grabs.forEach((g, i) => {
    const web = { width: canvasWidth, height: canvasHeight, rgba: Buffer.from(g.pixels, 'base64') };
    writeBmp(path.join(outDir, `${prefix}web-${i}.bmp`), web);
    const faults = compareWithinOneStep(web, readBmp(fs.readFileSync(snaps[i].file)));
    assert.strictEqual(faults.count, 0, `${prefix}${g.name} (step ${g.pass}): ${faults.count} pixels off, first ${faults.first}`);
  });
}

// The recording under another version, its bytes as `version` (latin1) gives them, in a file of its own.
function withVersion(version, name) {
  const other = Buffer.from(script.replace(/^# Tarvolo [^,]*,/, `# Tarvolo ${version},`), 'latin1');
  assert.notStrictEqual(other.toString('latin1'), script, 'the recording names its version first');
  const file = path.join(outDir, name);
  fs.writeFileSync(file, other);
  return file;
}

// What the desktop tool says of `file` on stderr, the file named as the page names it.
function desktopWarning(file) {
  const run = spawnSync(traceTool, [file], { cwd: sourceDir, stdio: ['ignore', 'ignore', 'pipe'], maxBuffer: 1 << 30 });
  return run.stderr.toString('latin1').split(file).join(`/replay/${path.basename(file)}`);
}

// The page opens `file` with the chooser, and says of it, under the canvas, what the desktop says.
// `afresh`: a watch has begun, and the file is watched on the page loaded again.
async function warnsAsTheDesktop(page, file, before, afresh) {
  const loaded = afresh ? page.waitForNavigation() : null;
  await page.locator('#file').setInputFiles(file);
  await loaded;
  // The length is known only after the first pass, and the warning comes before it.
  await captionMatching(page, /\/ \d:\d\d x1$/);
  const warning = desktopWarning(file);
  assert.match(warning, before, 'the desktop warns of the recording');
  assert.strictEqual(await page.locator('#notes').textContent(), warning, 'the page says what the desktop says');
}

// A recording of another version opened with the file chooser: the desktop's warning is said on the page and
// the watch goes on; another chosen next, whose version holds a byte that is not UTF-8, is watched on the
// page loaded afresh and said of byte for byte; the desktop's own recording after it, unwarned, until Escape
// ends it.
async function warnsOfAnotherVersion(page, url) {
  await page.goto(`${url}watch.html`);
  await warnsAsTheDesktop(page, withVersion('0.0.1', 'other-version.trace'),
    /recorded with Tarvolo 0\.0\.1, this is Tarvolo 1\.0\.0; replaying it all the same/);
  await warnsAsTheDesktop(page, withVersion('0.0.\xe9', 'latin1-version.trace'), /recorded with Tarvolo 0\.0\.\\xe9,/, true);
  await page.locator('#file').setInputFiles(recording);
  await page.waitForFunction(() => document.getElementById('notes').textContent === '', null, { timeout: 20000 });
  await captionMatching(page, /\/ \d:\d\d x1$/);
  assert.strictEqual(await page.locator('#notes').textContent(), '', 'a recording of this version is watched unwarned');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.watchEnded !== undefined, null, { timeout: 5000 });
  assert.match(await page.title(), /^Tarvolo replay 0:0\d \//, 'Escape ends the watch before the recording ends');
}

// A server of another origin: a refusal, a file it lets no other site read, and one it sends half of
// until `release` is called.
async function otherOrigin() {
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  const bytes = Buffer.from(script, 'latin1');
  const server = http.createServer((request, response) => {
    const shared = { 'Access-Control-Allow-Origin': '*', 'Cache-Control': 'no-store' };
    if (request.url === '/refused.trace') return response.writeHead(403, shared).end();
    if (request.url === '/private.trace') return response.writeHead(200).end(bytes);
    response.writeHead(200, { ...shared, 'Content-Length': bytes.length });
    response.write(bytes.subarray(0, bytes.length >> 1));
    released.then(() => response.end(bytes.subarray(bytes.length >> 1)));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, release, close: () => server.close() };
}

// Addresses that give no recording: the cover says why, and still does once the program has loaded.
// `logged`: the browser logs the refusal in the console itself.
function failedAddresses(other) {
  const host = other.url.slice('http://'.length, -1).replace(/\./g, '\\.');
  return [
    { replay: 'missing.trace', logged: true, said: /^Cannot load missing\.trace: not found \(404 Not Found\)\. Choose/ },
    { replay: `${other.url}refused.trace`, logged: true, said: /: refused by its server \(403 Forbidden\)\. Choose/ },
    { replay: `${other.url}private.trace`, logged: true,
      said: new RegExp(`: ${host} did not answer, or refused to let pages of other sites read it\\. Choose`) },
    { replay: 'http://[', said: /^Cannot load http:\/\/\[: it is not an address\. Choose/ },
    { replay: 'file:///etc/passwd', said: /^Cannot load file:\/\/\/etc\/passwd: it is not an http or https address\. Choose/ },
  ];
}

async function programLoaded(page) {
  await page.waitForFunction(() => document.getElementById('progress').hidden, null, { timeout: 20000 });
}

async function saysWhatHappens(page, faults, url) {
  const other = await otherOrigin();
  try {
    for (const failed of failedAddresses(other)) {
      await page.goto(`${url}watch.html?replay=${encodeURIComponent(failed.replay)}`);
      await programLoaded(page);
      await page.waitForFunction(() => /^Cannot load/.test(document.getElementById('status').textContent), null, { timeout: 20000 });
      assert.match(await page.locator('#status').textContent(), failed.said, `?replay=${failed.replay}`);
      // Firefox tells its own refusal of a read across origins as an exception naming the address.
      const browsers = (fault) => /^error: /.test(fault) || (/^exception: /.test(fault) && fault.includes(failed.replay));
      const unexpected = faults.splice(0).filter((fault) => !failed.logged || !browsers(fault));
      assert.deepStrictEqual(unexpected, [], `?replay=${failed.replay}: no other console message`);
    }
    // Half of the recording has come: the cover says how much, loaded or not, until the rest comes.
    const slow = `${other.url}slow.trace`;
    await page.goto(`${url}watch.html?replay=${encodeURIComponent(slow)}`);
    await programLoaded(page);
    const coming = /^Loading http:\/\/127\.0\.0\.1:\d+\/slow\.trace: [\d.]+ (bytes|kB|MB) of [\d.]+ (bytes|kB|MB)…$/;
    await page.waitForFunction((source) => new RegExp(source).test(document.getElementById('status').textContent),
      coming.source, { timeout: 20000 });
    other.release();
    await captionMatching(page, /^Tarvolo replay \d:\d\d \/ \d:\d\d x1$/);
    assert.deepStrictEqual(faults.splice(0), [], 'a slow download logs nothing');
  } finally {
    other.close();
  }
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
    checkFrames(grabs, '');
    const tapped = [];
    await watchWithTaps(page.context().browser(), url, tapped);
    checkFrames(tapped, 'phone-');
    await warnsOfAnotherVersion(page, url);
    assert.deepStrictEqual(faults, [], 'the console stays clean');
    await saysWhatHappens(page, faults, url);
    console.log(`watch test: ${grabs.length} frames by keys and ${tapped.length} by ${canTap ? 'taps' : 'clicks on the phone'} within one 5-6-5 step ` +
      `of the desktop's, screenshots ${outDir}/watch.png and watch-phone.png`);
  } finally {
    await close();
  }
}

main().catch((error) => {
  console.error(error.stack || error);
  process.exit(1);
});
