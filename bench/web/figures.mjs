// Figures of the browser build in headless Chromium (software WebGL2 on SwiftShader: no GPU), in
// a 412 x 915 phone page: time to the first frame, frames per second while steering at device
// scale 1 and 2.625, the game's own milliseconds per frame, the wasm heap over a 5-level bot run,
// the bytes written to IndexedDB per save after 1,000 levels, and the size of each file of the
// site as sent. A benchmark, not a test: it prints figures.
// Run through scripts/web --bench.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { loadavg, cpus, tmpdir } from 'node:os';
import { gzipSync } from 'node:zlib';
import * as s from '../../tests/web/support.mjs';

const site = process.argv[2];
const server = await s.serve(site);
const browser = await s.launch();

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

// Loads the page in a fresh profile: milliseconds from navigation to the game's first frame.
async function firstFrame(scale) {
  const context = await browser.newContext({ ...s.PHONE, deviceScaleFactor: scale });
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.twinhandPage && window.twinhandPage.firstFrameAt, null, { timeout: 30000 });
  const ms = await page.evaluate(() => window.twinhandPage.firstFrameAt);
  return { context, page, ms };
}

// Steers left and right for `seconds` in a level; counts the page's animation frames and the
// game's own time per frame.
async function steering(page, seconds) {
  const finger = await s.touch(page);
  await finger.tap(206, 789);
  await page.waitForTimeout(1000);
  await page.evaluate(() => {
    window.benchFrames = [];
    window.twinhandPage.frameListener = (ms) => window.benchFrames.push(ms);
  });
  const start = Date.now();
  await finger.down(206, 700);
  let i = 0;
  while (Date.now() - start < seconds * 1000) {
    await finger.move(206 + 110 * Math.sin(i / 12), 700);
    await page.waitForTimeout(16);
    i++;
  }
  const elapsed = (Date.now() - start) / 1000;
  await finger.up(206, 700);
  const frames = await page.evaluate(() => window.benchFrames);
  return { fps: frames.length / elapsed, p50: percentile(frames, 50), p95: percentile(frames, 95), mean: frames.reduce((a, b) => a + b, 0) / frames.length };
}

console.log(`machine: ${cpus().length} cores, load average ${loadavg().map((l) => l.toFixed(1)).join(' ')}`);
const lines = [];
for (const scale of [1, 2.625]) {
  const { context, page, ms } = await firstFrame(scale);
  const canvas = await page.evaluate(() => [canvas.width, canvas.height].join('x'));
  const run = await steering(page, 8);
  lines.push(`dpr ${scale} (canvas ${canvas}): first frame ${ms.toFixed(0)} ms after navigation; ` +
    `steering ${run.fps.toFixed(1)} fps; game code per frame mean ${run.mean.toFixed(2)} ms, p50 ${run.p50.toFixed(2)} ms, p95 ${run.p95.toFixed(2)} ms`);
  console.log(lines[lines.length - 1]);
  await context.close();
}

// The wasm heap at the start of each of five levels played by the bot.
{
  const context = await browser.newContext({ ...s.PHONE, deviceScaleFactor: 1 });
  const page = await context.newPage();
  await page.goto(server.url + '?autoplay&seed=1');
  await s.waitRunning(page);
  const heap = [];
  for (let level = 0; level < 6; level++) {
    await page.waitForFunction((n) => {
      try {
        return new TextDecoder().decode(Module.FS.readFile('/data/events.jsonl')).split('level_started').length > n;
      } catch { return false; }
    }, level + 1, { timeout: 240000, polling: 250 });
    heap.push(await page.evaluate(() => (Module.HEAP8.length / 1048576).toFixed(1)));
  }
  console.log('wasm heap (MB) at the start of levels 1..5 and after: ' + heap.join(', '));
  await context.close();
}

// Bytes written to IndexedDB per save for a player 1,000 levels in: /data is filled as after
// 1,000 levels (settings.db at level 1000, 2,000 analytics lines, the log of 1,000 levels, in the
// sizes a native run writes), then the bot plays on for a minute while every put into IDBFS's
// store is counted.
{
  const dir = mkdtempSync(join(tmpdir(), 'twinhand-figures-'));
  execFileSync('python3', ['-c', `
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("PRAGMA journal_mode=DELETE")
db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY, value NOT NULL)")
db.executemany("INSERT INTO settings VALUES (?, ?)", [("CurrentLevel", 1000), ("Coins", 20000), ("LastProg", 3),
    ("LastAcc", 40), ("LastSkinUnlock", 7), ("LatestCharacter", 6), ("LastUnlockFill", 0.25), ("SteerHintDone", 1)])
db.commit()`, join(dir, 'settings.db')]);
  const files = {
    'settings.db': [...readFileSync(join(dir, 'settings.db'))],
    'events.jsonl': [...Buffer.from(Array.from({ length: 1000 }, (_, i) =>
      `{"event":"level_started","level":"${i}"}\n{"event":"level_finished","success":true,"score":1.0,"level":"${i}"}\n`).join(''))],
    'twinhand.log': [...Buffer.from('debug: vibrate 30 ms\n'.repeat(36 * 1000))],  // about 760 bytes a level
  };
  rmSync(dir, { recursive: true, force: true });
  const context = await browser.newContext({ ...s.PHONE, deviceScaleFactor: 1 });
  const page = await context.newPage();
  await page.goto(server.url);
  await s.waitRunning(page);
  await page.evaluate((list) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onsuccess = () => {
      const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
      for (const [name, bytes] of Object.entries(list))
        tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33188, contents: new Uint8Array(bytes) }, '/data/' + name);
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), files);
  await page.addInitScript(() => {
    window.idbBytes = 0;
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (value, key) {
      if (this.name === 'FILE_DATA' && value && value.contents) window.idbBytes += value.contents.byteLength;
      return put.call(this, value, key);
    };
  });
  await page.goto(server.url + '?autoplay&seed=1');
  await s.waitRunning(page);
  const before = await page.evaluate(() => [Module.persisted, window.idbBytes]);
  await page.waitForTimeout(60000);
  const after = await page.evaluate(() => [Module.persisted, window.idbBytes]);
  const saves = after[0] - before[0];
  const perSave = saves ? (after[1] - before[1]) / saves : 0;
  console.log(`IndexedDB writes per save after 1,000 levels: ${(perSave / 1024).toFixed(1)} KB ` +
    `(${saves} saves in a minute of bot play; goal: under 64 KB)`);
  await context.close();
}

// Each file a player downloads as a host sends it: brotli where the site has a .br copy (what
// serve.mjs and a host with precompressed files send), and gzip -9 for comparison.
let total = 0, totalGzip = 0;
const sizes = [];
(function walk(dir, prefix) {
  for (const name of readdirSync(dir).sort()) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) { if (name !== 'screenshots') walk(path, prefix + name + '/'); continue; }
    if (/\.(br|gz)$/.test(name)) continue;
    const bytes = readFileSync(path);
    const gz = gzipSync(bytes, { level: 9 }).length;
    const sent = existsSync(path + '.br') ? statSync(path + '.br').size : bytes.length;
    total += sent;
    totalGzip += gz;
    sizes.push(`${prefix}${name} ${(sent / 1024).toFixed(1)} KB (gzip ${(gz / 1024).toFixed(1)})`);
  }
})(site, '');
console.log('sent with brotli: ' + sizes.join(', ') + `; site ${(total / 1048576).toFixed(2)} MB (gzip -9 ${(totalGzip / 1048576).toFixed(2)} MB)`);

await browser.close();
server.close();
