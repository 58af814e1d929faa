// edges_test.js BUILD_WEB TRACE_TOOL SOURCE: every position the page hands the game lies on the canvas, where the
// press was made, and the session's recording replays on the desktop.
//
// On the page at scale 1: a press at each edge dragged past it and let go outside, a click and a wheel notch at
// each corner, and a press followed in the same moment by a change of the canvas's size (as a window resized
// before the game polls). Every press, release and motion the recording holds must lie in 0..599 x 0..669; each
// drag's release is at the edge it left by, each corner's press at the corner, a wheel notch one press and one
// release of its button; the resized press where it was made. The desktop's tarvolo-trace then replays the saved
// recording to its Escape with status 0: it refuses no line.
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { openPage, screenPoint, canvasWidth: width, canvasHeight: height } = require('./page');

const [buildDir, traceTool, sourceDir] = process.argv.slice(2).map((p) => path.resolve(p));
const past = 9; // game pixels past an edge
const right = width - 1, bottom = height - 1;

// [what, pressed at, dragged to, the release expected]
const drags = [
  ['off the top', [300, 0], [300, -past], [300, 0]],
  ['off the bottom', [300, bottom], [300, bottom + past], [300, bottom]],
  ['off the left', [0, 300], [-past, 300], [0, 300]],
  ['off the right', [right, 300], [right + past, 300], [right, 300]],
  ['off the top left corner', [5, 5], [-past, -past], [0, 0]],
];
const corners = [[0, 0], [right, 0], [0, bottom], [right, bottom]];
const resized = [200, 300];

// The recording's mouse lines: [command, x, y, button].
function mouseLines(recording) {
  return recording.split('\n').filter((line) => /^(press|release|motion) /.test(line)).map((line) => {
    const [command, x, y, button] = line.split(' ');
    return [command, Number(x), Number(y), button === undefined ? 1 : Number(button)];
  });
}

async function pause(page) {
  await page.waitForTimeout(120);
}

async function play(page) {
  const at = async (x, y) => screenPoint(page, x, y);
  let point = await at(300, 500);
  await page.mouse.click(point.x, point.y); // leaves the title
  await pause(page);
  for (const [, from, to] of drags) {
    point = await at(...from);
    await page.mouse.move(point.x, point.y);
    await page.mouse.down();
    await pause(page);
    point = await at(...to);
    await page.mouse.move(point.x, point.y);
    await pause(page);
    await page.mouse.up();
    await pause(page);
  }
  for (const corner of corners) {
    point = await at(...corner);
    await page.mouse.click(point.x, point.y);
    await pause(page);
    await page.mouse.wheel(0, 100);
    await pause(page);
  }
  point = await at(...resized);
  await page.evaluate(({ x, y }) => {
    const canvas = document.getElementById('canvas');
    for (const type of ['mousedown', 'mouseup'])
      canvas.dispatchEvent(new MouseEvent(type, { clientX: x, clientY: y, button: 0, bubbles: true, cancelable: true }));
    document.documentElement.style.setProperty('--shown-width', '300px');
    document.documentElement.style.setProperty('--shown-height', '335px');
  }, point);
  await pause(page);
  await page.evaluate(() => window.tarvoloStage.fitCanvas());
  // Escape goes ahead of every event queued: the game takes them all first, past any goal's pause.
  await page.waitForTimeout(2500);
  await page.keyboard.press('Escape');
  await page.waitForSelector('#again:not([hidden])');
}

function checkLines(lines) {
  for (const [command, x, y] of lines)
    assert.ok(x >= 0 && x <= right && y >= 0 && y <= bottom, `${command} ${x} ${y} lies off the canvas`);
  const releases = lines.filter((l) => l[0] === 'release' && l[3] === 1).map((l) => [l[1], l[2]]);
  for (const [what, , , release] of drags)
    assert.ok(releases.some((r) => r[0] === release[0] && r[1] === release[1]),
      `a press dragged ${what} is let go at ${release.join(' ')}: releases ${JSON.stringify(releases)}`);
  for (const corner of corners) {
    const here = lines.filter((l) => l[1] === corner[0] && l[2] === corner[1]);
    for (const [command, button] of [['press', 1], ['press', 5], ['release', 5]])
      assert.strictEqual(here.filter((l) => l[0] === command && l[3] === button).length, 1,
        `at the corner ${corner.join(' ')} one ${command} of button ${button}: ${JSON.stringify(here)}`);
  }
  assert.ok(lines.some((l) => l[0] === 'press' && l[1] === resized[0] && l[2] === resized[1]),
    `a press made as the canvas is resized is where it was made, ${resized.join(' ')}`);
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvolo-edges-'));
  const { page, faults, close, url } = await openPage(buildDir, { viewport: { width: 800, height: 1000 } });
  try {
    await page.goto(url);
    await page.waitForFunction(() => document.getElementById('cover').hidden, null, { timeout: 20000 });
    await play(page);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#cover button.save')]);
    const saved = path.join(work, 'edges.trace');
    await download.saveAs(saved);
    checkLines(mouseLines(fs.readFileSync(saved, 'utf8')));
    const env = { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' };
    const states = execFileSync(traceTool, [saved], { cwd: sourceDir, env, maxBuffer: 1 << 30 })
      .toString().trim().split('\n');
    assert.deepStrictEqual(JSON.parse(states[states.length - 1]).exit, 0, 'the desktop replays the recording to its Escape');
    assert.deepStrictEqual(faults, [], 'the console stays clean');
    console.log(`edges test: ${mouseLines(fs.readFileSync(saved, 'utf8')).length} mouse lines on the canvas, replayed on the desktop`);
  } finally {
    await close();
    fs.rmSync(work, { recursive: true });
  }
}

main().catch((error) => {
  console.error(error.stack || error);
  process.exit(1);
});
