// engines.js: the browser engines the page is tested in, each Debian's own, headless: chromium and
// firefox-esr driven by playwright-core (firefox over WebDriver BiDi), WebKitGTK's MiniBrowser driven by
// selenium-webdriver through WebKitWebDriver, under the caller's X server (tests/with-xvfb.sh).
// TARVOLO_ENGINE names the engine (chromium unless set); every engine gives a page with the part of
// playwright's Page that the tests use.
'use strict';
const net = require('net');
let playwright;
try {
  playwright = require('playwright-core');
} catch (error) {
  console.error('page test: no playwright-core in tests/web/node_modules: run bash tools/setup.sh');
  process.exit(1);
}

const engineName = process.env.TARVOLO_ENGINE || 'chromium';

// A port nobody listens on now, for a driver that must be told one.
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

function launchChromium(args) {
  return playwright.chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
}

// Firefox ESR speaks WebDriver BiDi on the port it is given; playwright's own choice (port 0) is taken out.
async function launchFirefox() {
  const port = await freePort();
  return playwright.firefox.launch({
    channel: 'moz-firefox',
    executablePath: '/usr/bin/firefox-esr',
    headless: true,
    ignoreDefaultArgs: ['--remote-debugging-port=0'],
    args: [`--remote-debugging-port=${port}`],
  });
}

// Loaded only when asked for, as selenium-webdriver serves WebKit alone.
function launchWebKit(server) {
  return require('./webkit').launchWebKit(server, freePort);
}

const launchers = { chromium: (args) => launchChromium(args), firefox: () => launchFirefox(), webkit: (args, server) => launchWebKit(server) };

// The browser of TARVOLO_ENGINE, started with the command-line switches `args` (chromium's; the others
// take none), for pages of `server` (serve.js), through which WebKit is given the pages' init scripts.
function launch(args = [], server = null) {
  const launcher = launchers[engineName];
  if (!launcher) throw new Error(`TARVOLO_ENGINE=${engineName}: not one of ${Object.keys(launchers).join(', ')}`);
  return launcher(args, server);
}

// The file a click on `selector` saves, as the page hands it to its link (a Blob URL, a download name):
// every engine runs the page's own click, none needs a download event.
const keepSavedFiles = `
  window.savedFiles = [];
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (!this.download) return click.call(this);
    const name = this.download;
    window.savedFiles.push(fetch(this.href).then((answer) => answer.arrayBuffer())
      .then((bytes) => ({ name, bytes: Array.from(new Uint8Array(bytes)) })));
  };`;

async function savedFile(page, selector) {
  await page.evaluate(() => { window.savedFiles = []; });
  await page.click(selector);
  await page.waitForFunction(() => window.savedFiles.length > 0, null, { timeout: 10000 });
  const file = await page.evaluate(() => window.savedFiles[0]);
  return { name: file.name, bytes: Buffer.from(file.bytes) };
}

// Every AudioContext the page makes, kept to ask whether its sound is running and its clock moving.
const keepAudioContexts = `
  window.audioContexts = [];
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Made = window[name];
    if (!Made) continue;
    window[name] = class extends Made {
      constructor(...args) { super(...args); window.audioContexts.push(this); }
    };
  }`;

// Whether every one of the page's audio contexts is running, its clock advancing over a tenth of a second.
async function soundRuns(page) {
  return page.evaluate(async () => {
    const contexts = window.audioContexts;
    if (contexts.length === 0) return 'no audio context';
    const before = contexts.map((context) => context.currentTime);
    await new Promise((resolve) => setTimeout(resolve, 200));
    const stuck = contexts.filter((context, i) => context.state !== 'running' || context.currentTime <= before[i]);
    return stuck.length === 0 ? 'running' : stuck.map((context) => `${context.state} at ${context.currentTime}`).join(', ');
  });
}

// Why a browser would not install the page open now, as chromium tells it (the private window every
// test opens aside), or null where the engine does not tell.
async function installBlockers(page) {
  if (engineName !== 'chromium') return null;
  const session = await page.context().newCDPSession(page);
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  const { errors } = await session.send('Page.getAppManifest');
  return [...installabilityErrors.map((error) => error.errorId).filter((id) => id !== 'in-incognito'),
    ...errors.map((error) => error.message)];
}

// Whether the engine's pages take a finger's taps (the page's hasTouch, page.tap): chromium's do. Playwright
// makes no touch in firefox over BiDi (its page.tap sends nothing, the page has no touch points), nor does
// WebDriver in WebKitGTK; there a test clicks what it would tap, and says so.
const canTap = engineName === 'chromium';

module.exports = { engineName, canTap, launch, keepSavedFiles, savedFile, keepAudioContexts, soundRuns, installBlockers };
