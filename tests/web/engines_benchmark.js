// engines_benchmark.js BUILD_WEB: the page's benchmark (page_benchmark.js) run in each engine in turn,
// WebKit under an X server of its own, and its lines printed engine by engine under each measure.
'use strict';
const { execFileSync } = require('child_process');
const path = require('path');

const buildDir = path.resolve(process.argv[2] || 'build-web');
const benchmark = path.join(__dirname, 'page_benchmark.js');
const withXvfb = path.join(__dirname, '..', 'with-xvfb.sh');
const engines = {
  chromium: [process.execPath, benchmark, buildDir],
  firefox: [process.execPath, benchmark, buildDir],
  webkit: ['bash', withXvfb, process.execPath, benchmark, buildDir],
};
const labelWidth = 21; // page_benchmark.js's measures are named in their lines' first columns

// Each engine's lines, by measure: a line indented under a measure holds on to the one before it.
function measures(output) {
  const byLabel = new Map();
  let label = '';
  for (const line of output.trim().split('\n')) {
    if (!line.startsWith(' ')) label = line.slice(0, labelWidth).trim();
    const rest = line.startsWith(' ') ? line : line.slice(labelWidth);
    byLabel.set(label, [...(byLabel.get(label) || []), rest]);
  }
  return byLabel;
}

const results = {};
for (const [engine, [command, ...args]] of Object.entries(engines)) {
  const env = { ...process.env, TARVOLO_ENGINE: engine, WEBKIT_DISABLE_COMPOSITING_MODE: '1', XVFB_SCREEN: '2000x2400x24' };
  try {
    results[engine] = measures(execFileSync(command, args, { env, stdio: ['ignore', 'pipe', 'ignore'] }).toString());
  } catch (error) {
    results[engine] = new Map([['failed', [String(error.message).split('\n')[0]]]]);
  }
}
const labels = [...new Set(Object.values(results).flatMap((byLabel) => [...byLabel.keys()]))];
for (const label of labels) {
  console.log(label);
  const lines = Object.values(results).map((byLabel) => (byLabel.get(label) || []).join('\n'));
  if (lines.every((line) => line === lines[0])) { // the same in every engine: the download
    for (const line of results.chromium.get(label)) console.log(`  ${line.trim()}`);
    continue;
  }
  for (const [engine, byLabel] of Object.entries(results))
    for (const line of byLabel.get(label) || ['(none)']) console.log(`  ${engine.padEnd(9)} ${line.trim()}`);
}
