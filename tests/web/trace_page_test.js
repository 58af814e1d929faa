// trace_page_test.js BUILD_WEB TRACE SCRIPTS SOURCE: every script in SCRIPTS run by trace.html (the trace
// tool built for a page, in headless chromium) prints byte for byte what the desktop's TRACE prints, and
// ends with the same exit status. Both read the game's data (SOURCE/data; the page has it packed).
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
let chromium;
try {
  ({ chromium } = require('playwright-core'));
} catch (error) {
  console.error('trace page test: no playwright-core in tests/web/node_modules: run bash tools/setup.sh');
  process.exit(1);
}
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
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true });
  const page = await browser.newPage();
  const faults = [];
  page.on('pageerror', (error) => faults.push(`exception: ${error.message}`));
  let failures = 0;
  let bytes = 0;
  try {
    for (const name of scripts) {
      const native = nativeRun(scratch, name);
      const web = await pageRun(page, server.url, name);
      bytes += native.out.length;
      const wrong = [];
      if (!native.out.equals(web.out)) wrong.push(`output differs at ${firstDifference(native.out, web.out)}`);
      if (web.text !== native.out.toString('utf8')) wrong.push('<pre id="out"> is not the output');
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
  console.log(`${scripts.length} scripts, ${bytes} bytes of trace: ${failures} differ`);
  process.exitCode = failures === 0 ? 0 : 1;
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
