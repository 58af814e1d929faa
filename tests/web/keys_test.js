// keys_test.js BUILD_WEB: the page's hands and keys, and its cover, in headless chromium.
//
// - Save this match is disabled until the program has loaded and recorded, and pressing it then does nothing.
// - In play the browser's own keys (reload, find, zoom, Tab) keep their default; Escape alone is the game's.
// - Escape ends the match, the cover says so, and its buttons work by keyboard: Tab, Enter saves, Space plays again.
// - Leaving a session played and not saved asks first, with the browser's prompt.
// - Escape once the final whistle has ended the match says full time.
// - A tap opens the sound, under the rule that only a gesture may.
// - On watch.html the main keyboard's = and - change the speed.
'use strict';
const assert = require('assert');
const path = require('path');
const { openPage, screenPoint } = require('./page');

const [buildDir] = process.argv.slice(2).map((p) => path.resolve(p));

// Every key's defaultPrevented, as the page is done with it.
const noteKeys = `
  window.keysPrevented = {};
  window.addEventListener('keydown', (event) => { if (event.key !== 'Control' && event.key !== 'Shift') window.keysPrevented[event.key + (event.ctrlKey ? '+ctrl' : '')] = event.defaultPrevented; });`;

// A clock the test can move on: the match's three minutes pass at once.
const movableClock = `
  window.clockAhead = 0;
  const dateNow = Date.now, performanceNow = performance.now.bind(performance);
  Date.now = () => dateNow() + window.clockAhead;
  performance.now = () => performanceNow() + window.clockAhead;`;

async function clickPitch(page, x, y) {
  const point = await screenPoint(page, x, y);
  await page.mouse.click(point.x, point.y);
}

async function startPlay(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById('cover').hidden, null, { timeout: 20000 });
  await clickPitch(page, 300, 500);
  await clickPitch(page, 150, 450);
}

async function saveDisabledUntilRecorded(page, url) {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route('**/tarvolo.data', async (route) => { await held; await route.continue(); });
  await page.goto(url);
  assert.ok(await page.locator('#save').isDisabled(), 'Save this match is disabled while the program loads');
  await page.locator('#save').dispatchEvent('click');
  release();
  await page.waitForFunction(() => !document.getElementById('save').disabled, null, { timeout: 20000 });
  await page.unroute('**/tarvolo.data');
}

async function browserKeysKept(page) {
  for (const key of ['F5', 'Control+r', 'Control+f', 'Control+Minus', 'Control+Equal', 'Tab'])
    await page.keyboard.press(key);
  const prevented = await page.evaluate(() => window.keysPrevented);
  for (const [key, was] of Object.entries(prevented)) assert.strictEqual(was, false, `in play ${key} keeps its default`);
  assert.strictEqual(Object.keys(prevented).length, 6, `every key was seen: ${JSON.stringify(prevented)}`);
  await clickPitch(page, 200, 400); // Tab moved the focus off the pitch; a click brings it back
}

async function escapeAndTheCoverByKeyboard(page) {
  await page.keyboard.press('Escape');
  await page.waitForSelector('#again:not([hidden])');
  assert.strictEqual(await page.evaluate(() => window.keysPrevented.Escape), true, 'Escape is the game\'s');
  assert.strictEqual(await page.textContent('#status'), 'You ended the match with Escape.');
  assert.ok(await page.evaluate(() => document.activeElement.id === 'again'), 'Play again has the focus');
  await page.keyboard.press('Tab');
  const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
  assert.strictEqual(download.suggestedFilename(), 'tarvolo-match.trace', 'Enter on Save this match saves');
  const recording = Buffer.from(await page.evaluate(() => Array.from(Module.FS.readFile('/tarvolo-match.trace'))));
  await page.keyboard.press('Shift+Tab');
  // Saved, the match is left without a word: a prompt would keep the page from loading again.
  let asked = 0;
  const count = (dialog) => { asked += 1; dialog.dismiss(); };
  page.on('dialog', count);
  await Promise.all([page.waitForEvent('load'), page.keyboard.press('Space')]);
  page.off('dialog', count);
  assert.strictEqual(asked, 0, 'a saved match is left without a prompt');
  return recording;
  await page.waitForFunction(() => document.getElementById('cover').hidden, null, { timeout: 20000 });
}

async function leavingUnsavedAsks(page) {
  await clickPitch(page, 300, 500);
  const asked = new Promise((resolve) => page.once('dialog', (dialog) => { resolve(dialog.type()); dialog.dismiss(); }));
  page.evaluate(() => location.reload()).catch(() => {});
  assert.strictEqual(await asked, 'beforeunload', 'leaving a session played and not saved asks first');
}

async function fullTime(buildDir) {
  const { page, faults, close, url } = await openPage(buildDir, { init: movableClock });
  try {
    await startPlay(page, url);
    await page.evaluate(() => { window.clockAhead = 181000; });
    await page.waitForTimeout(1000); // the final whistle; the results stand
    await page.keyboard.press('Escape');
    await page.waitForSelector('#again:not([hidden])', { timeout: 20000 });
    assert.strictEqual(await page.textContent('#status'), 'Full time: the match is over.');
    assert.deepStrictEqual(faults, []);
  } finally {
    await close();
  }
}

async function tapOpensTheSound(buildDir) {
  const device = { hasTouch: true, isMobile: true, deviceScaleFactor: 3 };
  const { page, faults, close, url } = await openPage(buildDir, {
    viewport: { width: 390, height: 844 }, device, args: ['--autoplay-policy=user-gesture-required'] });
  try {
    await page.goto(url);
    await page.waitForFunction(() => document.getElementById('cover').hidden, null, { timeout: 20000 });
    assert.notStrictEqual(await page.evaluate(() => SDL.audioContext.state), 'running', 'no sound before a gesture');
    const point = await screenPoint(page, 300, 500);
    await page.touchscreen.tap(point.x, point.y);
    await page.waitForFunction(() => SDL.audioContext instanceof AudioContext && SDL.audioContext.state === 'running',
      null, { timeout: 5000 }).catch(() => assert.fail('a tap does not open the sound'));
    assert.deepStrictEqual(faults, []);
  } finally {
    await close();
  }
}

async function watchSpeedKeys(buildDir, recording) {
  const { page, faults, close, url } = await openPage(buildDir);
  try {
    await page.goto(`${url}watch.html`);
    await page.waitForFunction(() => window.Module && window.Module.calledRun, null, { timeout: 20000 });
    await page.setInputFiles('#file', { name: 'match.trace', mimeType: 'text/plain', buffer: recording });
    await page.waitForFunction(() => / x1/.test(document.title), null, { timeout: 20000 });
    await page.keyboard.press('Equal');
    await page.waitForFunction(() => / x2/.test(document.title), null, { timeout: 5000 })
      .catch(async () => assert.fail(`= leaves the speed: ${await page.title()}`));
    await page.keyboard.press('Minus');
    await page.waitForFunction(() => / x1/.test(document.title), null, { timeout: 5000 })
      .catch(() => assert.fail('- leaves the speed'));
    assert.deepStrictEqual(faults, []);
  } finally {
    await close();
  }
}

async function main() {
  const { page, faults, close, url } = await openPage(buildDir, { init: noteKeys });
  let recording;
  try {
    await saveDisabledUntilRecorded(page, url);
    await startPlay(page, url);
    await browserKeysKept(page);
    await page.waitForTimeout(8000); // a recording long enough to be watched a while
    recording = await escapeAndTheCoverByKeyboard(page);
    await leavingUnsavedAsks(page);
    assert.deepStrictEqual(faults, [], 'the console stays clean');
  } finally {
    await close();
  }
  await fullTime(buildDir);
  await tapOpensTheSound(buildDir);
  await watchSpeedKeys(buildDir, recording);
  console.log('keys test: the browser keeps its keys, the cover works by keyboard, a tap opens the sound');
}

main().catch((error) => {
  console.error(error.stack || error);
  process.exit(1);
});
