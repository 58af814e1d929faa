// stage_test.js BUILD_WEB SHOTS_DIR: the whole pitch in the windows people have, on whole device pixels.
//
// The game's page is opened in each window of the table, laptops and phones, at its pixel ratio: the canvas
// must show all 600 x 670 pixels inside the window without scrolling, at the scale given (the largest whole
// number that fits, or below 1 the largest that does, to within the pixel it is rounded down to), its box
// on whole device pixels. Where the ratio is 2,
// every game pixel of a screenshot must be a 2 x 2 block of one colour: a box a fraction of a pixel off
// resamples the rows. The watch's page, on the same stage, is checked in one window. A screenshot of each
// window is saved in SHOTS_DIR as page-NAME.png.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { openPage, canvasWidth, canvasHeight } = require('./page');

const [buildDir, shotsDir] = process.argv.slice(2).map((p) => path.resolve(p));

// [name, width, height, device pixels a CSS pixel, a phone, the scale expected]
const windows = [
  ['800x600', 800, 600, 1, false, 600 / 670],
  ['1366x657', 1366, 657, 1, false, 657 / 670],
  ['1280x720', 1280, 720, 1, false, 1],
  ['1920x1080-2x', 1920, 1080, 2, false, 1],
  ['1300x1500', 1300, 1500, 1, false, 2],
  ['2000x2100-1.5x', 2000, 2100, 1.5, false, 3],
  ['phone-portrait', 390, 844, 3, true, 390 / 600],
  ['phone-landscape', 844, 390, 3, true, 390 / 670],
];

// The canvas's box, the page's scroll and the window's size, in CSS pixels.
function geometry() {
  const box = document.getElementById('canvas').getBoundingClientRect();
  return {
    box: { x: box.x, y: box.y, width: box.width, height: box.height },
    scroll: [window.scrollX, window.scrollY],
    window: [document.documentElement.clientWidth, window.innerHeight],
  };
}

// 2 x 2 blocks of the screenshot `png` that are not one colour, counted in the page.
async function mixedBlocks(page, png) {
  return page.evaluate(async (data) => {
    const picture = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    const context = canvas.getContext('2d', { willReadFrequently: true });
    context.drawImage(picture, 0, 0);
    const rgba = context.getImageData(0, 0, picture.width, picture.height).data;
    const at = (x, y) => rgba.slice((y * picture.width + x) * 4, (y * picture.width + x) * 4 + 3).join();
    let mixed = 0;
    for (let y = 0; y + 1 < picture.height; y += 2)
      for (let x = 0; x + 1 < picture.width; x += 2) {
        const colour = at(x, y);
        if (at(x + 1, y) !== colour || at(x, y + 1) !== colour || at(x + 1, y + 1) !== colour) ++mixed;
      }
    return mixed;
  }, png.toString('base64'));
}

function checkGeometry(name, shown, ratio, scale) {
  const { box, scroll, window } = shown;
  const devicePixels = [box.x, box.y, box.width, box.height].map((v) => v * ratio);
  assert.ok(devicePixels.every((v) => Math.abs(v - Math.round(v)) < 1e-3), `${name}: the canvas's box ${JSON.stringify(box)} is not on whole device pixels`);
  assert.deepStrictEqual(scroll, [0, 0], `${name}: the page opens unscrolled`);
  assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= window[0] && box.y + box.height <= window[1],
    `${name}: the canvas ${JSON.stringify(box)} is not all inside the window ${window.join('x')}`);
  const wanted = [canvasWidth * scale, canvasHeight * scale];
  assert.ok(Math.abs(box.width - wanted[0]) < 2 && Math.abs(box.height - wanted[1]) < 2,
    `${name}: the canvas is ${box.width}x${box.height}, not ${wanted.join('x')}`);
}

async function checkWindow([name, width, height, ratio, phone, scale], file = 'index.html') {
  const device = { deviceScaleFactor: ratio, isMobile: phone, hasTouch: phone };
  const { page, faults, close, url } = await openPage(buildDir, { viewport: { width, height }, device });
  try {
    await page.goto(url + file);
    await page.waitForFunction(() => window.Module && window.Module.calledRun, null, { timeout: 20000 });
    await page.waitForTimeout(300);
    assert.strictEqual(await page.locator('#stage canvas').count(), 1, `${file}: one canvas on the stage`);
    checkGeometry(`${file} ${name}`, await page.evaluate(geometry), ratio, scale);
    if (file === 'index.html') await page.screenshot({ path: path.join(shotsDir, `page-${name}.png`) });
    if (ratio === 2) {
      const clip = await page.locator('#canvas').boundingBox();
      const mixed = await mixedBlocks(page, await page.screenshot({ clip }));
      assert.strictEqual(mixed, 0, `${name}: ${mixed} 2x2 blocks of the canvas on the screen are not one colour`);
    }
    assert.deepStrictEqual(faults, [], `${name}: the console stays clean`);
  } finally {
    await close();
  }
}

async function main() {
  fs.mkdirSync(shotsDir, { recursive: true });
  for (const window of windows) await checkWindow(window);
  await checkWindow(windows[0], 'watch.html');
  console.log(`stage test: ${windows.length} windows, the whole pitch on whole device pixels; screenshots in ${shotsDir}`);
}

main().catch((error) => {
  console.error(error.stack || error);
  process.exit(1);
});
