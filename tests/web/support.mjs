// Shared pieces of the browser tests and the browser benchmark: a static server for the built
// site on 127.0.0.1, Chromium with software WebGL2 in a phone-sized context, touch input through
// the DevTools protocol, pixels of a screenshot, and the game's files in the page.
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';

const playwright = process.env.TWINHAND_PLAYWRIGHT;
if (!playwright) throw new Error('TWINHAND_PLAYWRIGHT is not set: run the browser tests through scripts/web --test');
export const { chromium } = await import(join(playwright, 'index.mjs'));

// The site served as a static host serves it (compression, cache headers): see web/tools/serve.mjs.
export { serveSite as serve } from '../../web/tools/serve.mjs';

export async function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: process.env.TWINHAND_CHROMIUM || '/usr/bin/chromium', args });
}

export const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

// Opens the game and waits until it runs and has drawn a few frames. Collects page errors and
// console errors and warnings in problems.
export async function openGame(context, url, problems) {
  const page = await context.newPage();
  watch(page, problems);
  await page.goto(url);
  await waitRunning(page);
  return page;
}

export function watch(page, problems) {
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push('console error: ' + m.text());
    if (m.type() === 'warning' || m.type() === 'warn') page.warnings = (page.warnings || []).concat(m.text());
  });
}

export async function waitRunning(page, timeout = 30000) {
  await page.waitForFunction(() => window.twinhandPage && ['running', 'failed', 'no-webgl2'].includes(window.twinhandPage.state),
    null, { timeout });
  const state = await page.evaluate(() => window.twinhandPage.state);
  if (state !== 'running') throw new Error('the game did not start: ' + state);
  await page.waitForTimeout(800);
}

// Touch through the DevTools protocol: real touchstart/move/end events on the page.
export async function touch(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
  });
  return {
    tap: async (x, y) => { await send('touchStart', x, y); await page.waitForTimeout(60); await send('touchEnd', x, y); },
    down: (x, y) => send('touchStart', x, y),
    move: (x, y) => send('touchMove', x, y),
    up: (x, y) => send('touchEnd', x, y),
  };
}

// The page's pixels (device pixels) as {width, height, at(x, y) -> [r, g, b]} from a PNG screenshot.
export async function pixels(page) {
  return decodePng(await page.screenshot());
}

function decodePng(png) {
  let at = 8, width = 0, height = 0, type = 0;
  const idat = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const kind = png.toString('ascii', at + 4, at + 8);
    const data = png.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') { width = data.readUInt32BE(0); height = data.readUInt32BE(4); type = data[9]; }
    if (kind === 'IDAT') idat.push(data);
    at += 12 + length;
  }
  const channels = type === 6 ? 4 : 3;
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? out[y * stride + x - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      let p = 0;
      if (filter === 1) p = a; else if (filter === 2) p = b; else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) { const q = a + b - c; const pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c); p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      out[y * stride + x] = (v + p) & 255;
    }
  }
  return { width, height, at: (x, y) => { const i = Math.floor(y) * stride + Math.floor(x) * channels; return [out[i], out[i + 1], out[i + 2]]; } };
}

// The game's files in the page (its /data folder, as loaded from IndexedDB).
export async function readGameFile(page, path) {
  return page.evaluate((p) => {
    try { return Array.from(Module.FS.readFile(p)); } catch { return null; }
  }, path);
}

// The settings the game stored, read from its settings.db (and its WAL) with Python's sqlite3.
export async function storedSettings(page) {
  const dir = mkdtempSync(join(tmpdir(), 'twinhand-web-'));
  try {
    for (const suffix of ['', '-wal']) {
      const bytes = await readGameFile(page, '/data/settings.db' + suffix);
      if (bytes) writeFileSync(join(dir, 'settings.db' + suffix), Buffer.from(bytes));
    }
    const out = execFileSync('python3', ['-c',
      'import json, sqlite3, sys; db = sqlite3.connect(sys.argv[1]); ' +
      'print(json.dumps(dict(db.execute("SELECT key, value FROM settings"))))', join(dir, 'settings.db')]);
    return JSON.parse(out.toString());
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

export async function persistedCount(page) {
  return page.evaluate(() => Module.persisted);
}

export async function events(page) {
  const bytes = await readGameFile(page, '/data/events.jsonl');
  if (!bytes) return [];
  return Buffer.from(bytes).toString('utf8').split('\n').filter(Boolean).map((l) => JSON.parse(l));
}
