// offline_test.js BUILD_WEB SOURCE: the game's page and the watch's page, opened once, open again with the
// server stopped; their service worker keeps exactly the files the two pages asked for; the game's page
// can be installed (where the engine tells); and a new version served takes over whole, each page's files
// all of one version at every load.
//
// The build's pages are copied and marked with a version (a CSS property in stage.css, a global in
// stage.js) and their worker written again, as the build writes it, for each version.
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launch, engineName, installBlockers } = require('./engines');
const { serve } = require('./serve');

const [buildDir, sourceDir] = process.argv.slice(2).map((name) => path.resolve(name));
const worker = 'service-worker.js';
const setup = 'window.tarvoloSetup = { onFrame: (frames) => { window.framesShown = frames; } };';

function workerFiles() {
  const listed = fs.readFileSync(path.join(buildDir, worker), 'utf8').match(/^const files = \[(.*)\];$/m);
  return JSON.parse(`[${listed[1].replace(/'/g, '"')}]`);
}

// The pages in `root` as version `mark`, with their worker written for it.
function writeVersion(root, files, mark) {
  for (const file of files) fs.copyFileSync(path.join(buildDir, file), path.join(root, file));
  fs.appendFileSync(path.join(root, 'stage.css'), `\n:root { --offline-mark: "${mark}"; }\n`);
  fs.appendFileSync(path.join(root, 'stage.js'), `\nwindow.offlineMark = '${mark}';\n`);
  execFileSync('cmake', [`-DDIR=${root}`, '-DPAGES=index.html;watch.html', '-DPROGRAMS=tarvolo;watch',
    `-DTEMPLATE=${path.join(sourceDir, 'web', 'service-worker.js.in')}`, '-P', path.join(sourceDir, 'src', 'platform', 'web', 'offline_version.cmake')]);
}

// The version of each file of the page now open, as the page got them: [stylesheet's, script's].
async function marks(page) {
  return page.evaluate(() => [getComputedStyle(document.documentElement).getPropertyValue('--offline-mark').trim().replace(/"/g, ''),
    window.offlineMark]);
}

// A page that reloads itself into a new version while it loads aborts the navigation that opened it.
async function gamePlays(page, url) {
  await page.goto(url).catch(async (error) => {
    if (!/ERR_ABORTED|NS_BINDING_ABORTED/.test(error.message)) throw error;
    await page.waitForLoadState('load');
  });
  await page.waitForFunction(() => window.framesShown >= 30, null, { timeout: 30000 });
}

async function watchReady(page, url) {
  await page.goto(`${url}watch.html`);
  await page.waitForFunction(() => document.getElementById('progress').hidden, null, { timeout: 30000 });
}

// What `read` answers of the page, read again in the page it reloads into if it reloads meanwhile: the
// new version takes over once the browser activates its worker, which chromium holds off while the old
// worker still serves the page, so the reload may come at any time after the load.
async function ofTheLoadedPage(page, read) {
  for (;;) {
    try {
      return await read();
    } catch (error) {
      if (!/Execution context was destroyed|navigat/i.test(error.message)) throw error;
      await page.waitForLoadState('load');
    }
  }
}

// A version newer than the page's own, fetched whole by the check the page asks for once it has loaded.
async function newVersionWaits(page) {
  const waits = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    for (let polls = 0; polls < 400 && !registration.waiting; polls++) await new Promise((resolve) => setTimeout(resolve, 50));
    return registration.waiting !== null;
  });
  assert.ok(waits, 'the page\'s check finds the new version and fetches it whole');
}

// The files of this origin the page now open has loaded, itself first, as the page itself saw them.
async function pageLoads(page) {
  return page.evaluate(() => [location.href, ...performance.getEntriesByType('resource').map((entry) => entry.name)]
    .map((name) => new URL(name)).filter((address) => address.origin === location.origin)
    .map((address) => address.pathname.slice(1) || 'index.html'));
}

// What a browser installing the game's page loads besides: its manifest and the icons the manifest names.
function installFiles(root) {
  const manifest = 'tarvolo.webmanifest';
  return [manifest, ...JSON.parse(fs.readFileSync(path.join(root, manifest), 'utf8')).icons.map((icon) => icon.src)];
}

// The worker is active once its version is cached whole.
async function workerActive(page) {
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
}

async function main() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvolo-offline-'));
  const files = workerFiles();
  writeVersion(root, files, '1');
  const server = await serve(root);
  const { url } = server;
  const browser = await launch([], server);
  const page = await browser.newPage();
  await page.addInitScript(setup);
  try {
    await gamePlays(page, url);
    const loaded = new Set(await pageLoads(page));
    await workerActive(page);
    const blockers = await installBlockers(page);
    if (blockers) assert.deepStrictEqual(blockers, [], "the game's page can be installed");
    await watchReady(page, url);
    for (const file of await pageLoads(page)) loaded.add(file);
    for (const file of installFiles(root)) loaded.add(file);
    loaded.delete(worker); // which WebKit counts among the page's loads
    assert.deepStrictEqual([...files].sort(), [...loaded].sort(), 'the worker keeps exactly the files the pages load');
    const asked = server.asked.map((name) => name.slice(1) || 'index.html').filter((name) => name !== worker && !files.includes(name));
    assert.deepStrictEqual(asked, [], 'the pages ask for nothing besides');

    await server.close();
    const started = Date.now();
    await gamePlays(page, url);
    const offlineMs = Date.now() - started;
    await watchReady(page, url);
    assert.deepStrictEqual(await marks(page), ['1', '1'], 'offline, the pages are the version kept');

    writeVersion(root, files, '2');
    await server.reopen();
    const seen = [];
    for (let load = 0; load < 4 && (seen.length === 0 || seen[seen.length - 1] !== '2'); load++) {
      await gamePlays(page, url);
      const [style, script] = await ofTheLoadedPage(page, () => marks(page));
      assert.strictEqual(style, script, `load ${load}: the page's stylesheet and script are of one version`);
      seen.push(script);
      if (script !== '2') await ofTheLoadedPage(page, () => newVersionWaits(page));
    }
    assert.strictEqual(seen[seen.length - 1], '2', `the new version takes over (versions loaded: ${seen.join(', ')})`);
    await server.close();
    await watchReady(page, url);
    assert.deepStrictEqual(await marks(page), ['2', '2'], 'offline again, the watch is the new version');
    console.log(`offline test (${engineName}): ${files.length} files kept; the game played again with no server ` +
      `${offlineMs} ms after navigation; the new version loaded on visit ${seen.length} of it`);
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(root, { recursive: true });
  }
}

main().catch((error) => {
  console.error(error.stack || error);
  process.exit(1);
});
