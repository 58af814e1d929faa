// trace_page_test.js BUILD_WEB TRACE SCRIPTS SOURCE: every script in SCRIPTS run by trace.html (the trace
// tool built for a page, in headless chromium) prints byte for byte what the desktop's TRACE prints, and
// ends with the same exit status. Both read the game's data (SOURCE/data; the page has it packed).
//
// One field may differ: the C libraries' atan2 (glibc on the desktop, the page's own) round the angle
// of a clicked shot differently in its last bits for about one pair of offsets in six. The ball moves by
// whole pixels, 9 cos and 9 sin of that angle cut toward zero, which no such difference changes, so
// the match is the same; a line may then differ in "shotAngle" alone, by at most maxAngleUlps.
//
// Then addresses that name no script the page can run end with a status and say why in #err, and a
// run whose output passes the page's bound is stopped there, what it kept the desktop's first bytes.
// A console warning or error fails any run but those the browser itself logs for a refused fetch.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launch } = require('./engines');
const { serve } = require('./serve');

const [buildDir, trace, scriptsDir, sourceDir] = process.argv.slice(2).map((name) => path.resolve(name));
const pageFiles = ['trace.html', 'trace_page.js', 'tarvolo-trace.js', 'tarvolo-trace.wasm', 'tarvolo-trace.data'];
// The longest script, a whole match, runs in a few seconds: this is far beyond any that ends.
const runLimitMs = 120000;

// The desktop tool's output and status, run as the page runs it: the script by its name, beside data/.
function nativeRun(scratch, name) {
  fs.copyFileSync(path.join(scriptsDir, name), path.join(scratch, name));
  const env = { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' };
  try {
    return { out: execFileSync(trace, [name], { cwd: scratch, env, stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 1 << 30 }), status: 0 };
  } catch (failure) {
    if (failure.status === null) throw failure;
    return { out: failure.stdout, status: failure.status };
  }
}

// The page run on `address`, as its query holds it.
async function pageRun(page, url, address) {
  await page.goto(`${url}trace.html?script=${address}`);
  const out = page.locator('#out[data-exit]');
  await out.waitFor({ state: 'attached', timeout: runLimitMs });
  // All read at once, from the one document that ended.
  const run = await page.evaluate(() => {
    const out = document.getElementById('out');
    return { out: window.traceOutput(), text: out.textContent, status: out.dataset.exit,
      err: document.getElementById('err').textContent };
  });
  return { ...run, out: Buffer.from(run.out, 'latin1'), status: Number(run.status) };
}

// Whether the script the page wrote into its program's files, and ran, is the script served.
async function scriptThePageRan(page, name, script) {
  const text = await page.evaluate((file) => {
    if (typeof FS === 'undefined' || !FS.analyzePath(file).exists) return null;
    const bytes = FS.readFile(file);
    let text = '';
    for (let at = 0; at < bytes.length; at += 8192) text += String.fromCharCode.apply(null, bytes.subarray(at, at + 8192));
    return text;
  }, `/${name}`).catch((error) => `unread: ${error.message}`);
  if (text === null) return 'the page holds no copy of the script';
  const ran = Buffer.from(text, 'latin1');
  if (ran.equals(script)) return `the page ran the script served (${script.length} bytes)`;
  return `the page ran another script: ${ran.length} bytes, served ${script.length}, from ${firstDifference(script, ran)}`;
}

const maxAngleUlps = 2n;
const anglePattern = /"shotAngle":([^,}]*)/;

// How many units in the last place two doubles lie apart.
function ulpsApart(a, b) {
  const bits = (value) => {
    const view = new DataView(new ArrayBuffer(8));
    view.setFloat64(0, value);
    const raw = view.getBigInt64(0);
    return raw < 0n ? -(raw & 0x7fffffffffffffffn) : raw;
  };
  const apart = bits(a) - bits(b);
  return apart < 0n ? -apart : apart;
}

// The lines of two traces are the same but for the last bits of some shotAngle: null, else what differs
// (the first line that differs otherwise, with the counts of lines where they are not the same). Returns
// the count of lines that differ so in `angleLines`.
function sameButAngles(native, page, angleLines) {
  const a = native.toString('latin1').split('\n');
  const b = page.toString('latin1').split('\n');
  const counts = a.length === b.length ? '' : `${a.length} lines, page ${b.length}; `;
  for (let i = 0; i < Math.min(a.length, b.length); i++) {
    if (a[i] === b[i]) continue;
    const x = a[i].match(anglePattern);
    const y = b[i].match(anglePattern);
    const apart = x && y ? ulpsApart(Number(x[1]), Number(y[1])) : null;
    const [p, q] = [a[i].replace(anglePattern, ''), b[i].replace(anglePattern, '')];
    if (apart === null || apart > maxAngleUlps || p !== q) {
      // Where the lines part but for the angles, which are shown as they are.
      let at = 0;
      while (at < p.length && p[at] === q[at]) at++;
      const near = (line, angle) => JSON.stringify(`${angle ? angle[0] : 'no shotAngle'} ... ${line.slice(Math.max(0, at - 120), at + 180)}`);
      return `${counts}line ${i + 1}: native ${near(p, x)}, page ${near(q, y)}`;
    }
    angleLines.count++;
  }
  return counts === '' ? null : `${counts}the shorter the longer's first lines`;
}

function firstDifference(a, b) {
  let at = 0;
  while (at < a.length && at < b.length && a[at] === b[at]) at++;
  const line = a.subarray(0, at).toString('latin1').split('\n').length;
  return `byte ${at} (line ${line}): native ${JSON.stringify(a.subarray(at, at + 60).toString('latin1'))}, ` +
    `page ${JSON.stringify(b.subarray(at, at + 60).toString('latin1'))}`;
}

// Addresses that name no script the page can run, as the query holds them: each run ends with status 2
// and says why; `fetched`, the browser logs the server's refusal of the fetch.
const badAddresses = [
  { address: '', err: /^trace\.html: no script: open trace\.html\?script=NAME/ },
  { address: '..', err: /^trace\.html: "\.\." names a directory, not a script\n$/ },
  { address: '%2e%2e', err: /^trace\.html: "\.\." names a directory, not a script\n$/ },
  { address: 'sub/', err: /^trace\.html: "sub\/" names a directory, not a script\n$/ },
  { address: 'http://[', err: /^trace\.html: "http:\/\/\[" is not an address\n$/ },
  { address: 'file:///etc/passwd', err: /^trace\.html: "file:\/\/\/etc\/passwd" is not an http or https address\n$/ },
  { address: 'x%25', fetched: true, err: /^trace\.html: cannot fetch "x%": 400 Bad Request\n$/ },
  { address: 'missing.trace', fetched: true, err: /^trace\.html: cannot fetch "missing\.trace": 404 Not Found\n$/ },
  // Served, but the name of one of the program's own directories.
  { address: 'data', err: /^trace\.html: cannot run a script named "data" on this page: its files cannot hold that name\n$/ },
];
const refusedFetch = /^error: Failed to load resource: the server responded with a status of 4\d\d/;

async function checkBadAddresses(page, url, faults) {
  let failures = 0;
  for (const bad of badAddresses) {
    const web = await pageRun(page, url, bad.address);
    const wrong = faults.splice(0).filter((fault) => !(bad.fetched && refusedFetch.test(fault)));
    if (web.status !== 2) wrong.push(`exit status ${web.status}`);
    if (!bad.err.test(web.err)) wrong.push(`#err says ${JSON.stringify(web.err)}`);
    if (web.out.length !== 0) wrong.push(`${web.out.length} bytes of output`);
    if (wrong.length > 0) {
      failures++;
      console.log(`FAIL ?script=${bad.address}: ${wrong.join('; ')}`);
    }
  }
  return failures;
}

// The bound of the output the page keeps, as the README states it.
const pageOutputLimit = 32 << 20;

// A script that would write some 14 GB: the page stops it at its bound, with the tool's status for
// output lost, and what it kept is the desktop's first bytes.
async function checkLongRun(page, url, root, scratch, faults) {
  fs.writeFileSync(path.join(root, 'long.trace'), 'step 10000000\n');
  fs.writeFileSync(path.join(scratch, 'long.trace'), 'step 10000000\n');
  const web = await pageRun(page, url, 'long.trace');
  const native = execFileSync('bash', ['-c', `"$0" long.trace | head -c ${pageOutputLimit}`, trace],
    { cwd: scratch, env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' },
      stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 2 * pageOutputLimit });
  const wrong = faults.splice(0);
  if (web.status !== 1) wrong.push(`exit status ${web.status}`);
  const said = 'trace.html: the trace reached 32 MiB, more than this page keeps: the run stops here ' +
    "(the desktop's tarvolo-trace writes any length)\ntarvolo-trace: cannot write the trace: I/O error\n";
  if (web.err !== said) wrong.push(`#err says ${JSON.stringify(web.err)}`);
  if (web.out.length !== pageOutputLimit) wrong.push(`${web.out.length} bytes kept`);
  else if (!web.out.equals(native)) wrong.push(`output differs at ${firstDifference(native, web.out)}`);
  if (wrong.length > 0) console.log(`FAIL long.trace: ${wrong.join('; ')}`);
  return wrong.length > 0 ? 1 : 0;
}

async function main() {
  const scripts = fs.readdirSync(scriptsDir).filter((name) => name.endsWith('.trace')).sort();
  if (scripts.length === 0) throw new Error(`no scripts in ${scriptsDir}`);
  // The page and the scripts served side by side, from one directory of links.
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvolo-trace-page-'));
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvolo-trace-native-'));
  for (const file of pageFiles) fs.symlinkSync(path.join(buildDir, file), path.join(root, file));
  for (const name of scripts) fs.symlinkSync(path.join(scriptsDir, name), path.join(root, name));
  fs.symlinkSync(path.join(scriptsDir, scripts[0]), path.join(root, 'data'));
  fs.mkdirSync(path.join(root, 'sub'));
  fs.symlinkSync(path.join(sourceDir, 'data'), path.join(scratch, 'data'));

  const server = await serve(root);
  const browser = await launch([], server);
  const page = await browser.newPage();
  const faults = [];
  page.on('pageerror', (error) => faults.push(`exception: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') faults.push(`${message.type()}: ${message.text()}`);
  });
  let failures = 0;
  let bytes = 0;
  const angleLines = { count: 0 };
  let angleScripts = 0;
  try {
    for (const name of scripts) {
      const native = nativeRun(scratch, name);
      // The name escaped as a part of a path, and that as a value of the query.
      const web = await pageRun(page, server.url, encodeURIComponent(encodeURIComponent(name)));
      bytes += native.out.length;
      const wrong = [];
      if (!native.out.equals(web.out)) {
        const difference = sameButAngles(native.out, web.out, angleLines);
        if (difference) wrong.push(`output differs at ${firstDifference(native.out, web.out)}; ${difference}`);
        else angleScripts++;
      }
      if (web.text !== web.out.toString('utf8')) wrong.push('<pre id="out"> is not the output');
      if (web.status !== native.status) wrong.push(`exit status ${web.status}, native ${native.status}`);
      for (const fault of faults.splice(0)) wrong.push(fault);
      if (wrong.length > 0) wrong.push(await scriptThePageRan(page, name, fs.readFileSync(path.join(scriptsDir, name))));
      if (wrong.length > 0 && process.env.TARVOLO_KEEP_PAGE_OUTPUT) {
        fs.writeFileSync(path.join(process.env.TARVOLO_KEEP_PAGE_OUTPUT, `${name}.page`), web.out);
        fs.writeFileSync(path.join(process.env.TARVOLO_KEEP_PAGE_OUTPUT, `${name}.native`), native.out);
      }
      if (wrong.length > 0) {
        failures++;
        console.log(`FAIL ${name}: ${wrong.join('; ')}\n  page stderr: ${web.err.trim().slice(0, 400)}`);
      }
    }
    failures += await checkBadAddresses(page, server.url, faults);
    failures += await checkLongRun(page, server.url, root, scratch, faults);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(root, { recursive: true });
    fs.rmSync(scratch, { recursive: true });
  }
  console.log(`${scripts.length} scripts, ${bytes} bytes of trace, ${badAddresses.length} bad addresses and a long run: ` +
    `${failures} fail; ` +
    `${angleScripts} differ only in the last bits of shotAngle, on ${angleLines.count} lines`);
  process.exitCode = failures === 0 ? 0 : 1;
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
