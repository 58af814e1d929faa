// page_benchmark.js BUILD_WEB: how the page loads and runs in a headless browser (TARVOLO_ENGINE, chromium
// unless set), printed, not judged.
//
// The time from navigation to the first frame; over 10 s of play the passes
// and presents a second and the spread of the intervals between passes (a
// goal's one-second pause counted apart); the CPU time of the browser's renderer
// processes (from /proc) on the still title and in play, beside a bare page
// that runs an empty requestAnimationFrame loop; and the download, raw and gzip.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { openPage, screenPoint } = require('./page');
const { engineName } = require('./engines');

const buildDir = path.resolve(process.argv[2] || 'build-web');
const pageFiles = ['index.html', 'play.js', 'stage.js', 'stage.css', 'tarvolo.js', 'tarvolo.wasm', 'tarvolo.data'];
const ticksPerSecond = 100; // /proc's clock ticks (USER_HZ)
const pauseMs = 900; // an interval this long is a goal's pause

const setup = `{
  onFrame: (frames, changed) => {
    const now = performance.now();
    if (!window.frames_) window.frames_ = { first: now, times: [], presents: 0, recording: false };
    const f = window.frames_;
    if (f.recording) { if (changed && f.times.length) f.presents += 1; f.times.push(now); }
  },
}`;

// This run's browser is the one started below this process; other browsers on the machine are left out.
// Its processes of a type are known by their command lines, in each engine (engines.js) its own way.
const processTypes = {
  chromium: { renderer: '--type=renderer', 'gpu-process': '--type=gpu-process' },
  firefox: { renderer: ' tab\0', 'gpu-process': ' gpu\0' }, // the last word of the line it writes for itself
  webkit: { renderer: 'WebKitWebProcess', 'gpu-process': 'WebKitGPUProcess' },
}[engineName];

function processes() {
  const all = [];
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const command = fs.readFileSync(`/proc/${pid}/cmdline`, 'latin1');
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'latin1').split(') ')[1].split(' ');
      all.push({ pid: Number(pid), parent: Number(fields[1]), command, ticks: Number(fields[11]) + Number(fields[12]) });
    } catch (error) {
      // The process ended meanwhile.
    }
  }
  return all;
}

// CPU seconds used so far by this browser's processes of a type ("renderer", "gpu-process").
function cpuSeconds(type) {
  const all = processes();
  const ours = new Set([process.pid]);
  for (let grown = true; grown; ) {
    grown = false;
    for (const p of all)
      if (!ours.has(p.pid) && ours.has(p.parent)) {
        ours.add(p.pid);
        grown = true;
      }
  }
  const ticks = all.filter((p) => ours.has(p.pid) && p.command.includes(processTypes[type])).reduce((n, p) => n + p.ticks, 0);
  return ticks / ticksPerSecond;
}

async function cpuOver(page, seconds) {
  const [renderer, gpu] = [cpuSeconds('renderer'), cpuSeconds('gpu-process')];
  await page.waitForTimeout(seconds * 1000);
  return { renderer: (cpuSeconds('renderer') - renderer) / seconds, gpu: (cpuSeconds('gpu-process') - gpu) / seconds };
}

function percent(share) {
  return `${(share * 100).toFixed(1)} %`;
}

function spread(times) {
  const intervals = times.slice(1).map((t, i) => t - times[i]);
  const played = intervals.filter((ms) => ms < pauseMs);
  const sorted = [...played].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const pausedMs = intervals.filter((ms) => ms >= pauseMs).reduce((a, b) => a + b, 0);
  const seconds = (times[times.length - 1] - times[0] - pausedMs) / 1000;
  return { passes: played.length / seconds, pauses: intervals.length - played.length, min: sorted[0], median: at(0.5), p99: at(0.99), max: sorted[sorted.length - 1] };
}

async function measureGame() {
  const { page, faults, close, url } = await openPage(buildDir, { setup });
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.frames_, null, { timeout: 20000 });
    const firstFrameMs = await page.evaluate(() => window.frames_.first);
    await page.waitForTimeout(2000);
    const title = await cpuOver(page, 5);
    const point = await screenPoint(page, 300, 500);
    await page.mouse.click(point.x, point.y);
    await page.evaluate(() => { window.frames_.recording = true; });
    const play = await cpuOver(page, 10);
    const frames = await page.evaluate(() => window.frames_);
    return { firstFrameMs, title, play, frames, faults };
  } finally {
    await close();
  }
}

async function measureBarePage() {
  const { page, close } = await openPage(buildDir);
  try {
    await page.setContent('<script>(function loop() { requestAnimationFrame(loop); })();</script>');
    await page.waitForTimeout(2000);
    return await cpuOver(page, 5);
  } finally {
    await close();
  }
}

function download() {
  let raw = 0;
  let gzip = 0;
  const lines = pageFiles.map((name) => {
    const bytes = fs.readFileSync(path.join(buildDir, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzip += packed;
    return `  ${name.padEnd(13)} ${String(bytes.length).padStart(9)} raw ${String(packed).padStart(8)} gzip`;
  });
  return [...lines, `  ${'whole'.padEnd(13)} ${String(raw).padStart(9)} raw ${String(gzip).padStart(8)} gzip (${(gzip / 1048576).toFixed(2)} MB)`];
}

async function main() {
  const game = await measureGame();
  const bare = await measureBarePage();
  const s = spread(game.frames.times);
  const seconds = (game.frames.times[game.frames.times.length - 1] - game.frames.times[0]) / 1000;
  console.log(`first frame          ${game.firstFrameMs.toFixed(0)} ms after navigation`);
  console.log(`passes a second      ${s.passes.toFixed(2)} (10 s of play, ${s.pauses} goal pause(s) left out)`);
  console.log(`presents a second    ${(game.frames.presents / seconds).toFixed(2)} (frames that changed the canvas)`);
  console.log(`pass intervals       min ${s.min.toFixed(1)}  median ${s.median.toFixed(1)}  99% ${s.p99.toFixed(1)}  max ${s.max.toFixed(1)} ms (pauses apart)`);
  console.log(`renderer CPU         title ${percent(game.title.renderer)}  play ${percent(game.play.renderer)}  bare rAF page ${percent(bare.renderer)}  (title/play ${(game.title.renderer / game.play.renderer).toFixed(2)})`);
  console.log(`GPU process CPU      title ${percent(game.title.gpu)}  play ${percent(game.play.gpu)}  bare rAF page ${percent(bare.gpu)}`);
  console.log('download');
  for (const line of download()) console.log(line);
  if (game.faults.length) console.log(`console: ${game.faults.join('; ')}`);
}

main().catch((error) => {
  console.error(error.stack || error);
  process.exit(1);
});
