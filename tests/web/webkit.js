// webkit.js: WebKitGTK's MiniBrowser, driven by selenium-webdriver through Debian's WebKitWebDriver, as a
// browser with the part of playwright's Page that the page tests use (engines.js). It has no headless
// mode: it opens its window on the caller's X server (tests/with-xvfb.sh), composited by software
// alone (WEBKIT_DISABLE_COMPOSITING_MODE), which draws the canvases as the other engines do.
//
// WebDriver classic has no script run before a page's own: the pages' server (serve.js) puts the
// init scripts at the head of every HTML page it serves, after one that keeps the console's warnings
// and errors and the page's uncaught exceptions for the tests to read.
'use strict';
const { execFileSync, spawn } = require('child_process');
const http = require('http');
const { Builder, Capabilities, By, Key, Origin } = require('selenium-webdriver');

const driverPath = '/usr/bin/WebKitWebDriver';
const miniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const pollMs = 50;
const keys = { Escape: Key.ESCAPE, Space: Key.SPACE, Home: Key.HOME, ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN,
  ArrowRight: Key.ARROW_RIGHT, ArrowLeft: Key.ARROW_LEFT, Enter: Key.ENTER };

const keepFaults = `
  window.pageFaults = [];
  for (const type of ['error', 'warning']) {
    const say = console[type === 'warning' ? 'warn' : type];
    console[type === 'warning' ? 'warn' : type] = function (...args) {
      window.pageFaults.push({ kind: 'console', type, text: args.join(' ') });
      return say.apply(this, args);
    };
  }
  window.addEventListener('error', (event) => window.pageFaults.push({ kind: 'pageerror', text: event.message }));
  window.addEventListener('unhandledrejection', (event) => window.pageFaults.push({ kind: 'pageerror', text: String(event.reason) }));`;

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// The driver, listening on `port` once it answers its status.
async function startDriver(port) {
  const driver = spawn(driverPath, [`--port=${port}`, '--host=127.0.0.1'], { stdio: ['ignore', 'ignore', 'inherit'] });
  process.on('exit', () => driver.kill());
  const answers = () => new Promise((resolve) => {
    http.get(`http://127.0.0.1:${port}/status`, (response) => { response.resume(); resolve(true); })
      .on('error', () => resolve(false));
  });
  for (let tries = 0; tries < 200 && driver.exitCode === null; tries++) {
    if (await answers()) return driver;
    await sleep(pollMs);
  }
  driver.kill();
  throw new Error(`${driverPath} did not start on port ${port}`);
}

// A function's source called with one JSON argument, its answer (or its promise's) passed back.
function asyncCall(fn, arg) {
  const source = typeof fn === 'function' ? fn.toString() : `() => (${fn})`;
  return `const done = arguments[arguments.length - 1];
    Promise.resolve().then(() => (${source})(${JSON.stringify(arg === undefined ? null : arg)}))
      .then((value) => done({ value: value === undefined ? null : value }), (error) => done({ error: String(error && error.stack || error) }));`;
}

class WebKitPage {
  constructor(driver, server, browser, opener = null) {
    this.driver = driver;
    this.server = server;
    this.browser = browser;
    this.opener = opener;
    this.listeners = { console: [], pageerror: [] };
    this.mouse = {
      move: (x, y) => this.actions((a) => a.move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT })),
      down: () => this.actions((a) => a.press()),
      up: () => this.actions((a) => a.release()),
      click: (x, y) => this.actions((a) => a.move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT }).press().release()),
    };
    this.keyboard = { press: (key) => this.actions((a) => a.keyDown(keys[key] || key).keyUp(keys[key] || key)) };
  }

  async actions(build) {
    await build(this.driver.actions({ async: true })).perform();
  }

  on(event, listener) {
    this.listeners[event].push(listener);
  }

  async addInitScript(script) {
    if (!this.server.prelude) this.server.prelude = keepFaults;
    this.server.prelude += `\n${script}`;
  }

  // The faults the page has kept since last asked, told to the listeners.
  async drainFaults() {
    const faults = await this.driver.executeScript('const f = window.pageFaults || []; window.pageFaults = []; return f;').catch(() => []);
    for (const fault of faults) {
      if (fault.kind === 'console') for (const l of this.listeners.console) l({ type: () => fault.type, text: () => fault.text });
      else for (const l of this.listeners.pageerror) l(new Error(fault.text));
    }
  }

  async goto(url) {
    await this.driver.get(url);
  }

  context() {
    return { browser: () => this.browser };
  }

  // The document open now, marked, gone and its successor loaded.
  async waitForNavigation({ timeout = 30000 } = {}) {
    await this.evaluate(() => { window.webkitPageLeft = true; });
    await this.waitForFunction(() => !window.webkitPageLeft && document.readyState === 'complete', null, { timeout });
  }

  // A page opened by newPage while another was open closes its window and hands the driver back to the opener's.
  async close() {
    if (!this.opener) return;
    await this.drainFaults();
    await this.driver.close();
    await this.driver.switchTo().window(this.opener);
  }

  async focus(selector) {
    await this.evaluate((s) => document.querySelector(s).focus(), selector);
  }

  async setContent(html) {
    await this.driver.get(`data:text/html,${encodeURIComponent(html)}`);
  }

  async evaluate(fn, arg) {
    const answer = await this.driver.executeAsyncScript(asyncCall(fn, arg));
    await this.drainFaults();
    if (answer.error) throw new Error(`evaluate: ${answer.error}`);
    return answer.value;
  }

  // Polls `fn` until it answers something true, across the page's own navigations.
  async waitForFunction(fn, arg, { timeout = 30000 } = {}) {
    const end = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, arg).catch(() => false);
      if (value) return value;
      if (Date.now() > end) throw new Error(`waitForFunction: timed out after ${timeout} ms: ${fn}`);
      await sleep(pollMs);
    }
  }

  async waitForLoadState() {
    await this.waitForFunction(() => document.readyState === 'complete');
  }

  async waitForTimeout(ms) {
    await sleep(ms);
  }

  async title() {
    return this.driver.getTitle();
  }

  async click(selector) {
    await this.driver.findElement(By.css(selector)).click();
  }

  async waitForSelector(selector, { timeout = 30000 } = {}) {
    await this.locator(selector).waitFor({ state: 'visible', timeout });
  }

  // The X screen the browser's window is on: WebKitWebDriver's own screenshot waits, at some window
  // sizes, for a rendering update that a still page never makes.
  async screenshot({ path }) {
    execFileSync('import', ['-window', 'root', path]);
  }

  // The window grown by what its frame takes, so that the page is shown at `width` by `height`.
  async setViewportSize({ width, height }) {
    const inner = await this.evaluate(() => [window.outerWidth - window.innerWidth, window.outerHeight - window.innerHeight]);
    await this.driver.manage().window().setRect({ width: width + inner[0], height: height + inner[1] });
  }

  locator(selector) {
    const element = (fn) => this.evaluate(fn, selector);
    return {
      isVisible: () => element((s) => {
        const e = document.querySelector(s);
        return Boolean(e && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden');
      }),
      isHidden: async () => !(await this.locator(selector).isVisible()),
      isDisabled: () => element((s) => document.querySelector(s).disabled),
      textContent: () => element((s) => document.querySelector(s).textContent),
      getAttribute: (name) => this.evaluate(([s, n]) => document.querySelector(s).getAttribute(n), [selector, name]),
      boundingBox: () => element((s) => {
        const box = document.querySelector(s).getBoundingClientRect();
        return { x: box.x, y: box.y, width: box.width, height: box.height };
      }),
      click: () => this.click(selector),
      setInputFiles: async (file) => this.driver.findElement(By.css(selector)).sendKeys(file),
      waitFor: ({ state = 'visible', timeout = 30000 } = {}) => this.waitForFunction(([s, attached]) => {
        const e = document.querySelector(s);
        return attached ? e !== null : Boolean(e && e.getClientRects().length > 0);
      }, [selector, state === 'attached'], { timeout }),
    };
  }
}

// One MiniBrowser, one page (a test opens one at a time), for the pages `server` serves.
async function launchWebKit(server, freePort) {
  if (!server) throw new Error('WebKit needs the pages\' server, to give them their init scripts');
  const port = await freePort();
  const driverProcess = await startDriver(port);
  const capabilities = new Capabilities({
    browserName: 'MiniBrowser',
    'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
  });
  let driver;
  try {
    driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities(capabilities).build();
  } catch (error) {
    driverProcess.kill();
    throw error;
  }
  let opened = false;
  const browser = {
    // The first page in the browser's window, each one after it in a window of its own. WebDriver has no
    // touch, nor device pixels other than the screen's: deviceScaleFactor, isMobile and hasTouch are not
    // given (engines.js, canTap).
    newPage: async ({ viewport } = {}) => {
      let opener = null;
      if (opened) {
        opener = await driver.getWindowHandle();
        await driver.switchTo().newWindow('window');
      }
      opened = true;
      const page = new WebKitPage(driver, server, browser, opener);
      if (viewport) await page.setViewportSize(viewport).catch(() => driver.manage().window().setRect(viewport));
      return page;
    },
    close: async () => {
      await driver.quit().catch(() => {});
      driverProcess.kill();
    },
  };
  return browser;
}

module.exports = { launchWebKit };
