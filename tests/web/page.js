// page.js: the built page opened in a headless browser (engines.js), for the browser tests and the benchmark.
'use strict';
const { launch } = require('./engines');
const { serve } = require('./serve');

const canvasWidth = 600;
const canvasHeight = 670;

// Opens the page in a window of `viewport`, with `setup` (window.tarvoloSetup) and the script `init`
// in place before it loads, and keeps every console warning or error and every uncaught exception in `faults`.
// What the page downloads is kept for the test to save. `device` holds more of the browser context's
// options: deviceScaleFactor, isMobile, hasTouch.
async function openPage(buildDir, { viewport = { width: 1300, height: 1500 }, setup = '{}', init = '', args = [], device = {} } = {}) {
  const server = await serve(buildDir);
  const browser = await launch(args, server);
  const page = await browser.newPage({ viewport, acceptDownloads: true, ...device });
  const faults = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') faults.push(`${message.type()}: ${message.text()}`);
  });
  page.on('pageerror', (error) => faults.push(`exception: ${error.message}`));
  await page.addInitScript(`window.tarvoloSetup = ${setup};\n${init}`);
  const close = async () => {
    await browser.close();
    server.close();
  };
  return { page, faults, close, url: server.url };
}

// Where a click lands on the pixel (x, y) of the game's screen, however the canvas is scaled.
async function screenPoint(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + ((x + 0.5) * box.width) / canvasWidth, y: box.y + ((y + 0.5) * box.height) / canvasHeight };
}

module.exports = { openPage, screenPoint, canvasWidth, canvasHeight };
