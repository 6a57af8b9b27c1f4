// The page in Debian's chromium, driven by playwright-core (no browser is downloaded):
//   node tests/web/page_test.mjs [SITE] [NAMES...]
// Each case gets a fresh browser profile, and the cases run side by side. Taps and clicks go to
// the places of the game's buttons on the canvas, found from the design screen (1280 x 720)
// letterboxed in the page as the game lays it out. Prints one line a case and exits 1 when any fails.
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = path.resolve(process.argv[2] || path.join(root, 'build/web'));
const only = process.argv.slice(3);
const browserPath = process.env.DAZZLE_CHROMIUM || '/usr/bin/chromium';

// Where the game's buttons are on the design screen.
const at = {
  consentYes: [480, 556],
  play: [643, 600],
  emma: [637, 385],
  emmaName: [638, 613],
  makeUp: [192, 458],
  dressUp: [419, 276],
  // The nine make-up categories (two columns at the right edge, the ninth under them) and the
  // first item of any one's grid.
  categories: [[1100, 70], [1215, 70], [1100, 205], [1215, 205], [1100, 340], [1215, 340], [1100, 470], [1215, 470], [1158, 605]],
  firstItem: [710, 205],
  map: [100, 610],
  // The title's leave dialog: its No button, and places only the open dialog colours so.
  leaveNo: [780, 512],
  leaveDialog: [[640, 450], [780, 512], [500, 512], [640, 190]],
};

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(root, 'scripts/web_serve.mjs'), site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (d) => {
      const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(d));
      if (m) resolve({ url: m[1], stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error('the server ended: ' + code)));
  });
}

class Failure extends Error {}
function expect(ok, what) { if (!ok) throw new Failure(what); }

// A page with the game, its console watched.
async function open(browser, base, options, query = '', initScript = null) {
  const context = await browser.newContext(options);
  if (initScript) await context.addInitScript(initScript);
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push('console: ' + m.text()); });
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  await page.goto(base + query);
  return { context, page, problems };
}

async function reload(page) {
  await page.reload();
}

async function firstFrame(page) {
  await page.waitForFunction(() => window.dazzle && window.dazzle.firstFrame > 0, null, { timeout: 60000 });
}

async function logged(page, line, timeout = 60000) {
  await page.waitForFunction((l) => window.dazzle.log.some((x) => x.includes(l)), line, { timeout });
}

// A design-screen point to the page's CSS pixels, through the canvas's letterbox.
async function pagePoint(page, [x, y]) {
  const box = await page.evaluate(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; });
  const scale = Math.min(box[2] / 1280, box[3] / 720);
  return [box[0] + (box[2] - 1280 * scale) / 2 + x * scale, box[1] + (box[3] - 720 * scale) / 2 + y * scale];
}

async function tapWith(page, input, design) {
  const [x, y] = await pagePoint(page, design);
  if (input === 'touch') await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
}

// From the title to the level map with Emma.
async function toMap(page, input) {
  await logged(page, "Scene 'main' loaded", 60000);
  await page.waitForTimeout(1500);
  await tapWith(page, input, at.play);
  await logged(page, 'OnPlayButtonPress', 10000);
  await page.waitForTimeout(3500);
  await tapWith(page, input, at.emma);
  await page.waitForTimeout(800);
  await tapWith(page, input, at.emmaName);
  await logged(page, 'On Emma click', 10000);
  await page.waitForTimeout(3000);
}

// The canvas's colours at design-screen points.
async function colours(page, points) {
  const places = [];
  for (const p of points) places.push(await pagePoint(page, p));
  return page.evaluate((places) => places.map(([x, y]) => {
    const r = devicePixelRatio;
    return Array.from(Module.dazzleContext.getImageData(Math.round(x * r), Math.round(y * r), 1, 1).data.slice(0, 3));
  }), places);
}
const near = (a, b) => a.every((c, i) => c.every((v, j) => Math.abs(v - b[i][j]) <= 24));
// Most of the places have other colours (the title behind the dialog moves a little).
const unlike = (a, b) => a.filter((c, i) => !near([c], [b[i]])).length >= 3;

async function prefs(page) {
  return page.evaluate(() => {
    try { return JSON.parse(new TextDecoder().decode(Module.FS.readFile('/data/prefs.json'))); } catch (e) { return null; }
  });
}

// Consent, Play and a girl by taps, the whole make-up by taps, the map; then a reload finds the
// progress kept: no consent question, and the dress-up opens from the map.
async function playAndReload(browser, base, options, input) {
  const { context, page, problems } = await open(browser, base, options);
  try {
    await firstFrame(page);
    expect(await page.evaluate(() => window.dazzle.storage) === 'kept', 'the storage is IndexedDB');
    await page.waitForTimeout(800);
    await tapWith(page, input, at.consentYes);
    await logged(page, "Scene 'splash' loaded", 10000);
    await toMap(page, input);
    await tapWith(page, input, at.makeUp);
    await logged(page, 'MakeUpSceneClick', 10000);
    await page.waitForTimeout(1500);
    for (const category of at.categories) {
      await tapWith(page, input, category);
      await page.waitForTimeout(700);
      await tapWith(page, input, at.firstItem);
      await page.waitForTimeout(2600);
    }
    if (process.env.DAZZLE_WEB_SHOTS) await page.screenshot({ path: process.env.DAZZLE_WEB_SHOTS + '/makeup-' + input + '.png' });
    const syncs = await page.evaluate(() => window.dazzle.syncs);
    await tapWith(page, input, at.map);
    // The map button saves: the data folder has it, and then the browser's storage.
    const saved = await page.waitForFunction(() => {
      try { return JSON.parse(new TextDecoder().decode(Module.FS.readFile('/data/prefs.json'))).dressUp == 1; } catch (e) { return false; }
    }, null, { timeout: 5000 }).then(() => true, () => false);
    expect(saved, 'the make-up opened the dress-up: ' + JSON.stringify(await prefs(page)));
    await page.waitForFunction((n) => window.dazzle.syncs > n, syncs, { timeout: 10000 });

    await reload(page);
    await firstFrame(page);
    const after = await prefs(page);
    expect(after && String(after.dressUp) === '1' && String(after.userConsent) === '1', 'the reload found the progress: ' + JSON.stringify(after));
    // No question this time: the splash follows with no tap (a fresh start waits for the answer).
    await logged(page, "Scene 'splash' loaded", 10000);
    await toMap(page, input);
    await tapWith(page, input, at.dressUp);
    await logged(page, 'DressUpSceneClick', 10000);
    expect(problems.length === 0, problems.join('; '));
  } finally {
    await context.close();
  }
}

const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const desktop = { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 };

const cases = {
  // A phone held sideways: touch taps.
  async phoneTouch(browser, base) { await playAndReload(browser, base, phone, 'touch'); },
  // A desktop window: mouse clicks.
  async desktopMouse(browser, base) { await playAndReload(browser, base, desktop, 'mouse'); },
  // A phone held upright shows the hint over the game; turned, the hint goes.
  async portraitHint(browser, base) {
    const { context, page } = await open(browser, base, { ...phone, viewport: { width: 390, height: 844 } });
    try {
      await firstFrame(page);
      const shown = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
      expect(await shown(), 'the hint shows in portrait');
      await page.setViewportSize({ width: 844, height: 390 });
      await page.waitForTimeout(300);
      expect(!(await shown()), 'the hint goes in landscape');
      const canvas = await page.evaluate(() => [canvas.width, canvas.height]);
      expect(canvas[0] === 844 * 3 && canvas[1] === 390 * 3, 'the canvas has the device\'s pixels: ' + canvas);
    } finally {
      await context.close();
    }
  },
  // A window of the design size draws the title's first frame from the pictures packed with the
  // page: none of them is rasterised again (a picture the page rasterises is kept in its own
  // cache folder under the same name, so a packed picture the page missed shows there).
  async packedPictures(browser, base) {
    const { context, page, problems } = await open(browser, base, { viewport: { width: 1280, height: 720 } }, '?scene=main');
    try {
      await firstFrame(page);
      const folders = await page.evaluate(() => {
        const list = (dir) => { try { return Module.FS.readdir(dir).filter((n) => n.endsWith('.raster')); } catch (e) { return []; } };
        return { packed: list('/rasters'), made: list('/home/web_user/.cache/dazzle-day/pictures') };
      });
      expect(folders.packed.length > 0, 'the page packs the title\'s pictures');
      const again = folders.packed.filter((n) => folders.made.includes(n));
      expect(again.length === 0, 'packed pictures rasterised again: ' + again.join(', '));
      expect(problems.length === 0, problems.join('; '));
    } finally {
      await context.close();
    }
  },
  // The browser's back (a gesture, the button) is the game's back key: on the title it opens the
  // same leave dialog Escape opens, and the page stays.
  async backGesture(browser, base) {
    const { context, page, problems } = await open(browser, base, desktop, '?scene=main');
    try {
      await firstFrame(page);
      await logged(page, "Scene 'main' loaded");
      await page.waitForTimeout(1500);
      const title = await colours(page, at.leaveDialog);
      await page.keyboard.press('Escape');
      await page.waitForTimeout(1000);
      const byEscape = await colours(page, at.leaveDialog);
      expect(unlike(byEscape, title), 'Escape opened the leave dialog: ' + JSON.stringify([title, byEscape]));
      await tapWith(page, 'mouse', at.leaveNo);
      await page.waitForTimeout(1000);
      const closed = await colours(page, at.leaveDialog);
      expect(unlike(closed, byEscape), 'No closed the dialog: ' + JSON.stringify([byEscape, closed]));
      const address = page.url();
      for (let i = 0; i < 2; i++) {
        await page.goBack({ waitUntil: 'commit' }).catch(() => null);
        await page.waitForTimeout(1000);
        const byBack = await colours(page, at.leaveDialog);
        expect(near(byBack, byEscape), `going back opened the same dialog (${i + 1}): ` + JSON.stringify([byEscape, byBack]));
        expect(page.url() === address && await page.evaluate(() => window.dazzle.firstFrame > 0), 'the page stayed');
        await tapWith(page, 'mouse', at.leaveNo);
        await page.waitForTimeout(1000);
      }
      expect(problems.length === 0, problems.join('; '));
    } finally {
      await context.close();
    }
  },
  // A browser that refuses IndexedDB (some private windows): a warning, and the game plays on
  // with this visit's progress.
  async refusedStorage(browser, base) {
    const refuse = () => {
      indexedDB.open = () => { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
    };
    const { context, page, problems } = await open(browser, base, desktop, '', refuse);
    const warnings = [];
    page.on('console', (m) => { if (m.type() === 'warning') warnings.push(m.text()); });
    try {
      await firstFrame(page);
      expect(await page.evaluate(() => window.dazzle.storage) === 'this visit', 'the storage is this visit\'s');
      expect(warnings.some((w) => w.includes('progress is kept for this visit only')), 'a warning in the console: ' + warnings.join('; '));
      expect(await page.evaluate(() => getComputedStyle(document.getElementById('warning')).display !== 'none'), 'the page shows the warning');
      await page.waitForTimeout(800);
      await tapWith(page, 'mouse', at.consentYes);
      await logged(page, "Scene 'splash' loaded", 10000);
      const kept = await prefs(page);
      expect(kept && String(kept.userConsent) === '1', 'the visit keeps the answer: ' + JSON.stringify(kept));
      await logged(page, "Scene 'main' loaded", 60000);
      expect(await page.evaluate(() => window.dazzle.syncs) === 0, 'nothing was written to the refused storage');
      expect(problems.length === 0, problems.join('; '));
    } finally {
      await context.close();
    }
  },
  // The typical first run (the demo script) played in the page to its end, with no error.
  async typicalRun(browser, base) {
    const { context, page, problems } = await open(browser, base, desktop, '?script=scripts/demo.txt&seed=7');
    try {
      // The script's last line (a quit) ends the game.
      const lines = readFileSync(path.join(root, 'assets/scripts/demo.txt'), 'utf8').split('\n');
      let last = lines.length;
      while (last > 0 && lines[last - 1].trim() === '') last--;
      await logged(page, `demo.txt:${last}: ${lines[last - 1].trim()}`, 400000);
      await page.waitForTimeout(1000);
      const shots = await page.evaluate(() => Module.FS.readdir('/shots').filter((n) => n.endsWith('.png')).length);
      expect(shots === 38, 'the run kept 38 screenshots, not ' + shots);
      const failed = await page.evaluate(() => window.dazzle.log.filter((l) => l.startsWith('error: ')));
      expect(failed.length === 0, failed.join('; '));
      expect(problems.length === 0, problems.join('; '));
    } finally {
      await context.close();
    }
  },
};

const server = await serve();
const browser = await chromium.launch({
  executablePath: browserPath,
  // Root needs no sandbox; our own renderer draws, so no WebGL (only software GL here).
  args: ['--no-sandbox', '--disable-3d-apis', '--autoplay-policy=no-user-gesture-required'],
});
let failures = 0;
try {
  // Side by side: each case has a browser context (a profile) of its own.
  await Promise.all(Object.entries(cases).filter(([name]) => !only.length || only.includes(name)).map(async ([name, run]) => {
    const start = Date.now();
    try {
      await run(browser, server.url);
      console.log(`ok    ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
    } catch (e) {
      failures++;
      console.log(`FAIL  ${name}: ${e instanceof Failure ? e.message : e.stack}`);
    }
  }));
} finally {
  await browser.close();
  server.stop();
}
process.exit(failures ? 1 : 0);
