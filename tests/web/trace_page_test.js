// trace_page_test.js BUILD_WEB TRACE SCRIPTS SOURCE: every script in SCRIPTS run by trace.html (the trace
// tool built for a page, in headless chromium) prints byte for byte what the desktop's TRACE prints, and
// ends with the same exit status. Both read the game's data (SOURCE/data; the page has it packed).
//
// One field may differ: the C libraries' atan2 (glibc on the desktop, the page's own) round the angle
// of a clicked shot differently in its last bits for about one pair of offsets in six. The ball moves by
// whole pixels, 9 cos and 9 sin of that angle cut toward zero, which no such difference changes, so
// the match is the same; a line may then differ in "shotAngle" alone, by at most maxAngleUlps.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launch } = require('./engines');
const { serve } = require('./serve');

const [buildDir, trace, scriptsDir, sourceDir] = process.argv.slice(2).map((name) => path.resolve(name));
const pageFiles = ['trace.html', 'tarvolo-trace.js', 'tarvolo-trace.wasm', 'tarvolo-trace.data'];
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

async function pageRun(page, url, name) {
  await page.goto(`${url}trace.html?script=${encodeURIComponent(name)}`);
  const out = page.locator('#out[data-exit]');
  await out.waitFor({ state: 'attached', timeout: runLimitMs });
  return {
    out: Buffer.from(await page.evaluate(() => window.traceOutput()), 'latin1'),
    text: await out.textContent(),
    status: Number(await out.getAttribute('data-exit')),
    err: await page.locator('#err').textContent(),
  };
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

// The lines of two traces are the same but for the last bits of some shotAngle: null, else what differs.
// Returns the count of lines that differ so in `angleLines`.
function sameButAngles(native, page, angleLines) {
  const a = native.toString('latin1').split('\n');
  const b = page.toString('latin1').split('\n');
  if (a.length !== b.length) return `${a.length} lines, page ${b.length}`;
  for (let i = 0; i < a.length; i++) {
    if (a[i] === b[i]) continue;
    const x = a[i].match(anglePattern);
    const y = b[i].match(anglePattern);
    const apart = x && y ? ulpsApart(Number(x[1]), Number(y[1])) : null;
    if (apart === null || apart > maxAngleUlps || a[i].replace(anglePattern, '') !== b[i].replace(anglePattern, ''))
      return `line ${i + 1}: native ${JSON.stringify(a[i].slice(0, 300))}, page ${JSON.stringify(b[i].slice(0, 300))}`;
    angleLines.count++;
  }
  return null;
}

function firstDifference(a, b) {
  let at = 0;
  while (at < a.length && at < b.length && a[at] === b[at]) at++;
  const line = a.subarray(0, at).toString('latin1').split('\n').length;
  return `byte ${at} (line ${line}): native ${JSON.stringify(a.subarray(at, at + 60).toString('latin1'))}, ` +
    `page ${JSON.stringify(b.subarray(at, at + 60).toString('latin1'))}`;
}

async function main() {
  const scripts = fs.readdirSync(scriptsDir).filter((name) => name.endsWith('.trace')).sort();
  if (scripts.length === 0) throw new Error(`no scripts in ${scriptsDir}`);
  // The page and the scripts served side by side, from one directory of links.
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvolo-trace-page-'));
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvolo-trace-native-'));
  for (const file of pageFiles) fs.symlinkSync(path.join(buildDir, file), path.join(root, file));
  for (const name of scripts) fs.symlinkSync(path.join(scriptsDir, name), path.join(root, name));
  fs.symlinkSync(path.join(sourceDir, 'data'), path.join(scratch, 'data'));

  const server = await serve(root);
  const browser = await launch([], server);
  const page = await browser.newPage();
  const faults = [];
  page.on('pageerror', (error) => faults.push(`exception: ${error.message}`));
  let failures = 0;
  let bytes = 0;
  const angleLines = { count: 0 };
  let angleScripts = 0;
  try {
    for (const name of scripts) {
      const native = nativeRun(scratch, name);
      const web = await pageRun(page, server.url, name);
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
      if (wrong.length > 0 && process.env.TARVOLO_KEEP_PAGE_OUTPUT) {
        fs.writeFileSync(path.join(process.env.TARVOLO_KEEP_PAGE_OUTPUT, `${name}.page`), web.out);
        fs.writeFileSync(path.join(process.env.TARVOLO_KEEP_PAGE_OUTPUT, `${name}.native`), native.out);
      }
      if (wrong.length > 0) {
        failures++;
        console.log(`FAIL ${name}: ${wrong.join('; ')}\n  page stderr: ${web.err.trim().slice(0, 400)}`);
      }
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(root, { recursive: true });
    fs.rmSync(scratch, { recursive: true });
  }
  console.log(`${scripts.length} scripts, ${bytes} bytes of trace: ${failures} differ; ` +
    `${angleScripts} differ only in the last bits of shotAngle, on ${angleLines.count} lines`);
  process.exitCode = failures === 0 ? 0 : 1;
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
