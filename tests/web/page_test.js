// page_test.js BUILD_WEB TRACE_TOOL OUT_DIR: the page played in headless chromium, frame for frame against the desktop.
//
// The page records the session (TARVOLO_RECORD, as on the desktop) while the
// test clicks through it: the title, a click that leaves it, a click on the
// pitch, a press held in the top goal until Red shoots, Escape. At each of
// these moments the canvas is read with the number of frames shown so far;
// the desktop's tarvolo-trace then replays the recording with a snap after
// exactly those passes, and every pixel of each canvas must lie within one
// 5-6-5 step of the desktop's frame, and the replay's state must show what
// the clicks did, and the page must have played as many sounds as the
// replay. Any console warning or error fails the test.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { openPage, screenPoint, canvasWidth, canvasHeight } = require('./page');
const { readBmp, compareWithinOneStep, writeBmp, grabInPage, withSnaps } = require('./frames');
const { keepAudioContexts, soundRuns } = require('./engines');

const [buildDir, traceTool, outDir] = process.argv.slice(2).map((p) => path.resolve(p));
const sourceDir = path.resolve(__dirname, '../..');
const recording = '/session.trace';
const caption = 'Tarvolo - Mendrix';
const topGoalPoint = { x: 300, y: 30 };

const setup = `{
  environment: { TARVOLO_RECORD: '${recording}' },
  onFrame: (frames) => { window.framesShown = frames; },
  onGameEnd: (status) => { window.gameEnded = status; },
}`;

// Every sound the page starts, counted as Web Audio starts it.
const countSounds = `
  window.soundsStarted = 0;
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.soundsStarted += 1;
    return start.apply(this, args);
  };`;

async function framesShown(page) {
  return page.evaluate(() => window.framesShown || 0);
}

async function waitForFrames(page, count) {
  const target = (await framesShown(page)) + count;
  await page.waitForFunction((n) => window.framesShown >= n, target, { timeout: 20000 });
}

async function click(page, x, y) {
  const point = await screenPoint(page, x, y);
  await page.mouse.click(point.x, point.y);
}

async function playThrough(page, grab) {
  await page.waitForFunction(() => window.framesShown >= 30, null, { timeout: 20000 });
  assert.strictEqual(await page.title(), caption, 'the window caption is the page title');
  assert.ok(await page.locator('#cover').isHidden(), 'the loading cover is gone once the game runs');
  await grab('title');

  await click(page, 300, 500);
  await waitForFrames(page, 20);
  await grab('title left');

  await click(page, 150, 450);
  await waitForFrames(page, 10);
  await grab('marker');

  const goal = await screenPoint(page, topGoalPoint.x, topGoalPoint.y);
  await page.mouse.move(goal.x, goal.y);
  await page.mouse.down();
  for (let i = 0; i < 8; ++i) {
    await waitForFrames(page, 30);
    await grab(`held in the top goal ${i}`);
  }
  await page.screenshot({ path: path.join(outDir, 'play.png') });
  await page.mouse.up();

  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.gameEnded !== undefined, null, { timeout: 10000 });
  assert.strictEqual(await page.evaluate(() => window.gameEnded), 0, 'Escape ends the game with status 0');
  assert.ok(await page.locator('#again').isVisible(), 'the page offers to play again');
  await grab('escape');
}

function replayOnTheDesktop(script, grabs) {
  const snaps = grabs.map((g, i) => ({ pass: g.frame, file: path.join(outDir, `desktop-${i}.bmp`) }));
  const scriptFile = path.join(outDir, 'replay.trace');
  fs.writeFileSync(scriptFile, withSnaps(script, snaps));
  const trace = execFileSync(traceTool, [scriptFile], { cwd: sourceDir, maxBuffer: 1 << 30 }).toString();
  const states = new Map();
  let last = null;
  for (const line of trace.trim().split('\n').slice(1)) {
    last = JSON.parse(line);
    if (last.step !== undefined && last.exit === undefined) states.set(last.step, last);
  }
  return { snaps, states, last };
}

function checkFrames(grabs, snaps) {
  grabs.forEach((g, i) => {
    const desktop = readBmp(fs.readFileSync(snaps[i].file));
    const web = { width: canvasWidth, height: canvasHeight, rgba: Buffer.from(g.pixels, 'base64') };
    writeBmp(path.join(outDir, `web-${i}.bmp`), web);
    const faults = compareWithinOneStep(web, desktop);
    assert.strictEqual(faults.count, 0, `${g.name} (frame ${g.frame}): ${faults.count} pixels off, first ${faults.first}`);
  });
}

function checkStates(grabs, states, last) {
  const at = (name) => states.get(grabs.find((g) => g.name === name).frame);
  assert.strictEqual(at('title').introShown, 1, 'the title shows');
  assert.strictEqual(at('title left').introShown, 0, 'a click leaves the title');
  assert.deepStrictEqual([at('marker').targetX, at('marker').targetY], [150, 450], 'the marker is where the click was');
  const held = grabs.filter((g) => g.name.startsWith('held'));
  let shot = false;
  for (let step = held[0].frame - 30; step <= held[held.length - 1].frame; ++step)
    shot = shot || (states.get(step) && states.get(step).ballFlight === 1);
  assert.ok(shot, 'the press held in the top goal makes Red shoot');
  assert.deepStrictEqual(last, { exit: 0, step: states.size }, 'the replay ends on the Escape the page took');
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const { page, faults, close, url } = await openPage(buildDir, { setup, init: countSounds + keepAudioContexts });
  try {
    const grabs = [];
    const grab = async (name) => grabs.push({ name, ...(await page.evaluate(grabInPage)) });
    await page.goto(url);
    await playThrough(page, grab);
    const soundsStarted = await page.evaluate(() => window.soundsStarted);
    const sound = await soundRuns(page);
    const script = await page.evaluate((file) => new TextDecoder().decode(Module.FS.readFile(file)), recording);
    fs.writeFileSync(path.join(outDir, 'page.trace'), script);
    await page.locator('#again').click();
    await page.waitForFunction(() => window.framesShown >= 10, null, { timeout: 20000 });
    assert.ok(await page.locator('#again').isHidden(), 'played again, the page shows a new game');

    const { snaps, states, last } = replayOnTheDesktop(script, grabs);
    checkStates(grabs, states, last);
    const sounds = [...states.values()].reduce((n, state) => n + state.sounds.length, 0);
    assert.ok(sounds > 0, 'the replay plays a sound');
    assert.strictEqual(soundsStarted, sounds, 'the page plays every sound the replay plays, from the first click on');
    assert.strictEqual(sound, 'running', "the page's sound is heard: its audio context runs");
    checkFrames(grabs, snaps);
    assert.deepStrictEqual(faults, [], 'the console stays clean');
    console.log(`page test: ${grabs.length} frames within one 5-6-5 step of the desktop's, screenshot ${outDir}/play.png`);
  } finally {
    await close();
  }
}

main().catch((error) => {
  console.error(error.stack || error);
  process.exit(1);
});
