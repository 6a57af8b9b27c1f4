// The web build's budgets, each figure printed next to its limit:
//   node bench/web_budgets.mjs [SITE] [NATIVE_PROGRAM]
// - the first download: the page's files gzipped as a server sends them (at most 8 MB);
// - the idle title in headless chromium with the game's own renderer (no WebGL): frames a second
//   (about 60) and the main thread's busy share (under half);
// - the time to the title's first frame, within 3 times the native program's start-up to its
//   first frame on the title, measured in the same run (a returning player: consent answered;
//   the medians of five of each).
// Exits 1 when a budget is missed. Run it after scripts/build web and scripts/build release.
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const { chromium } = require('playwright-core');
const site = path.resolve(process.argv[2] || path.join(root, 'build/web'));
const native = path.resolve(process.argv[3] || path.join(root, 'build/release/src/desktop/dazzle'));

let missed = 0;
function figure(name, value, unit, limit, ok) {
  console.log(`${name.padEnd(44)} ${value.toFixed(2).padStart(9)} ${unit.padEnd(4)} limit ${limit}${ok ? '' : '   MISSED'}`);
  if (!ok) missed++;
}

// The first download.
let total = 0;
for (const file of ['index.html', 'page.js', 'dazzle.js', 'dazzle.wasm', 'dazzle.data']) {
  const size = gzipSync(readFileSync(path.join(site, file)), { level: 9 }).length;
  console.log(`  ${file.padEnd(14)} ${(size / 1e6).toFixed(2)} MB gzipped`);
  total += size;
}
figure('first download (gzipped)', total / 1e6, 'MB', '8 MB', total <= 8e6);

// The native start-up, as bench_startup measures it: a fresh process on the title, to its first
// frame (the script quits there), offscreen.
const folder = mkdtempSync(path.join(tmpdir(), 'dazzle-web-budgets-'));
mkdirSync(path.join(folder, 'data'));
writeFileSync(path.join(folder, 'data/prefs.json'), '{"TermsShown": 1, "userConsent": 1}');
writeFileSync(path.join(folder, 'quit.txt'), 'quit\n');
function nativeStart() {
  const start = process.hrtime.bigint();
  execFileSync(native, ['--scene', 'main', '--script', path.join(folder, 'quit.txt'), '--data-dir', path.join(folder, 'data')], {
    env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, stdio: 'ignore',
  });
  return Number(process.hrtime.bigint() - start) / 1e6;
}

const server = await new Promise((resolve, reject) => {
  const s = spawn(process.execPath, [path.join(root, 'scripts/web_serve.mjs'), site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  s.stdout.on('data', (d) => { const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(d)); if (m) resolve({ url: m[1], stop: () => s.kill() }); });
  s.on('exit', (code) => reject(new Error('the server ended: ' + code)));
});
// The server gzips a file when it is first asked for and keeps it; a web server sends files it
// compressed before. Each file is asked for once first, so no timed page waits for the gzip.
for (const file of ['index.html', 'page.js', 'dazzle.js', 'dazzle.wasm', 'dazzle.data']) {
  await (await fetch(server.url + file, { headers: { 'Accept-Encoding': 'gzip' } })).arrayBuffer();
}
const browser = await chromium.launch({ executablePath: process.env.DAZZLE_CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox', '--disable-3d-apis'] });
try {
  // Time to the title's first frame: five fresh pages (a fresh profile each, nothing cached)
  // between native runs; the medians are compared.
  const runs = 5;
  const webTimes = [], nativeTimes = [], phases = [];
  for (let i = 0; i < runs; i++) {
    nativeTimes.push(nativeStart());
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await context.newPage();
    await page.goto(server.url + '?scene=main');
    await page.waitForFunction(() => window.dazzle && window.dazzle.firstFrame > 0, null, { timeout: 60000 });
    const seen = await page.evaluate(() => ({
      files: Math.max(...performance.getEntriesByType('resource').map((r) => r.responseEnd)),
      each: performance.getEntriesByType('resource').map((r) => [r.name.replace(/^.*\//, ''), r.fetchStart, r.responseEnd]),
      started: window.dazzle.started || 0, startedUp: window.dazzle.startedUp || 0, firstFrame: window.dazzle.firstFrame,
    }));
    webTimes.push(seen.firstFrame);
    phases.push(seen);
    await context.close();
  }
  const median = (a) => [...a].sort((x, y) => x - y)[(runs - 1) / 2];
  const webStart = median(webTimes), nativeStartMs = median(nativeTimes);
  console.log(`  the page's first title frame ${webTimes.map((t) => t.toFixed(0)).join(', ')} ms; native ${nativeTimes.map((t) => t.toFixed(0)).join(', ')} ms`);
  // Where the page's time went, in the run of the median first frame: its files in, the game
  // started (the files unpacked, the storage read), its start-up done, the first frame drawn.
  const p = phases[webTimes.indexOf(webStart)];
  console.log(`  the page: files ${p.files.toFixed(0)} ms, main() ${p.started.toFixed(0)} ms, ` +
    `start-up done ${p.startedUp.toFixed(0)} ms, first frame ${p.firstFrame.toFixed(0)} ms`);
  // Each file of that run: asked for, and in.
  console.log('  its files: ' + p.each.map(([name, asked, done]) => `${name} ${asked.toFixed(0)} to ${done.toFixed(0)} ms`).join(', '));
  figure('first title frame / native start-up', webStart / nativeStartMs, 'x', '3', webStart <= 3 * nativeStartMs);

  // The idle title: 5 seconds after it settles.
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.goto(server.url + '?scene=main');
  await page.waitForFunction(() => window.dazzle && window.dazzle.firstFrame > 0, null, { timeout: 60000 });
  await page.waitForTimeout(3000);
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const frames0 = await page.evaluate(() => window.dazzle.frames), busy0 = await busy(), t0 = Date.now();
  await page.waitForTimeout(5000);
  const frames1 = await page.evaluate(() => window.dazzle.frames), busy1 = await busy(), t1 = Date.now();
  const seconds = (t1 - t0) / 1000;
  const fps = (frames1 - frames0) / seconds;
  figure('idle title, frames a second', fps, 'fps', 'about 60 (55 or more)', fps >= 55);
  const share = (busy1 - busy0) / seconds;
  figure('idle title, main thread busy', share * 100, '%', 'under 50 %', share < 0.5);
  await context.close();
} finally {
  await browser.close();
  server.stop();
  rmSync(folder, { recursive: true, force: true });
}
process.exit(missed ? 1 : 0);
