// save_match_test.js BUILD_WEB TRACE SOURCE: a session played on the page (clicks on the pitch, shots at
// the top goal, a goal's pause if one falls, Escape), saved with "Save this match", replays with the
// desktop's TRACE to the frame the page showed last: every pixel within one 5-6-5 step of the page's canvas.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { openPage, screenPoint, canvasWidth: width, canvasHeight: height } = require('./page');
const { readBmp, compareWithinOneStep } = require('./frames');
const { keepSavedFiles, savedFile } = require('./engines');

const [buildDir, trace, sourceDir] = process.argv.slice(2).map((name) => path.resolve(name));
const playMs = 20000;
async function play(page) {
  const click = async (x, y) => {
    const point = await screenPoint(page, x, y);
    await page.mouse.click(point.x, point.y);
  };
  await click(300, 500); // leaves the title
  const started = Date.now();
  for (let turn = 0; Date.now() - started < playMs; turn++) {
    await click(150 + ((turn * 97) % 300), 380 + ((turn * 53) % 200)); // the marker somewhere on the pitch
    await page.waitForTimeout(700);
    await click(300, 30); // a shot into the top goal, when Red has the ball
    await page.waitForTimeout(500);
  }
  await page.keyboard.press('Escape');
  await page.waitForSelector('#again:not([hidden])');
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvolo-save-'));
  const { page, faults, close, url } = await openPage(buildDir, { init: keepSavedFiles });
  const failures = [];
  try {
    await page.goto(url);
    await page.waitForFunction(() => document.getElementById('cover').hidden);
    await play(page);
    const shown = {
      width,
      height,
      rgba: Buffer.from(await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        return Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data);
      })),
    };
    const saved = path.join(work, 'match.trace');
    fs.writeFileSync(saved, (await savedFile(page, '#cover button.save')).bytes);

    // The replay, with the frame drawn last saved just before the Escape that ended it.
    const lines = fs.readFileSync(saved, 'utf8').split('\n');
    const escape = lines.lastIndexOf('keydown 27');
    if (escape < 0) throw new Error('the saved match has no Escape');
    lines.splice(escape, 0, 'snap last.bmp');
    fs.writeFileSync(path.join(work, 'replay.trace'), lines.join('\n'));
    fs.symlinkSync(path.join(sourceDir, 'data'), path.join(work, 'data'));
    const env = { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' };
    const states = execFileSync(trace, ['replay.trace'], { cwd: work, env, maxBuffer: 1 << 30, stderr: 'pipe' })
      .toString().trim().split('\n').map((line) => JSON.parse(line));
    const end = states[states.length - 1];
    if (end.exit !== 0) failures.push(`the replay ended with ${JSON.stringify(end)}`);
    const last = states[states.length - 2];
    const goals = states.filter((state) => state.delayMs > 0).length;
    console.log(`${states.length - 2} passes replayed; score ${last.redScore}-${last.yellowScore}, clock ${last.minutes}:${last.seconds}, ${goals} goal pauses`);

    const off = compareWithinOneStep(shown, readBmp(fs.readFileSync(path.join(work, 'last.bmp'))));
    if (off.count > 0)
      failures.push(`${off.count} pixels of the page's last frame are more than a 5-6-5 step from the replay's, first ${off.first}`);
    failures.push(...faults);
  } finally {
    await close();
    fs.rmSync(work, { recursive: true });
  }
  for (const failure of failures) console.log(`FAIL: ${failure}`);
  process.exitCode = failures.length === 0 ? 0 : 1;
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
