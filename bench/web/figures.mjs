// Figures of the browser build in headless Chromium (software WebGL2 on SwiftShader: no GPU), in
// a 412 x 915 phone page at device scale 2.625: the first frame on a fast and on a phone-like
// load (CPU slowed 4x, the "Slow 4G" network, the site sent compressed as a host sends it), the
// game's own time per frame while steering through the busiest level with the CPU slowed 1x, 4x
// and 6x (a phone's core is four to six times slower than this machine's), the wasm heap over a
// 5-level bot run, the bytes written to IndexedDB per save after 1,000 levels, and the size of each
// file of the site as sent. A benchmark, not a test: it prints figures. Run through
// scripts/web --bench.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { loadavg, cpus, tmpdir } from 'node:os';
import { gzipSync } from 'node:zlib';
import * as s from '../../tests/web/support.mjs';
import { slowLink } from './slow_link.mjs';

const site = process.argv[2];
// The level (0-based, as the events name it) whose frames cost the game the most of the campaign
// after the first (which also pays for the first loads): Ricochet Alley, measured headless level
// by level. TWINHAND_BUSIEST_LEVEL picks another; TWINHAND_FIGURES_HEAP=0 leaves out the heap run
// (five levels in real time, about five minutes).
const BUSIEST_LEVEL = Number(process.env.TWINHAND_BUSIEST_LEVEL || 16);
const STEER_SECONDS = 30;
// DevTools' "Slow 4G" profile: 562.5 ms latency, 180 KB/s down, 84 KB/s up.
const SLOW_4G = { offline: false, latency: 562.5, downloadThroughput: 180000, uploadThroughput: 84375 };

const server = await s.serve(site);
const link = await slowLink({ host: '127.0.0.1', port: new URL(server.url).port }, { latency: SLOW_4G.latency, bytesPerSecond: SLOW_4G.downloadThroughput });
const browser = await s.launch();

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

// The game's first frame in a fresh profile, with the CPU slowed `rate` times: milliseconds from
// navigation to it, and to the last byte of the game's files. `how` slows the network: 'devtools'
// is DevTools' Slow 4G, which slows only the page's own requests, so the service worker is kept
// out (its install would download the site at full speed and, through the HTTP cache, hand the
// page its files early); 'link' is the same Slow 4G as a link every request goes through, the
// worker's included, as on a phone.
async function firstFrame(rate, how) {
  const context = await browser.newContext({ ...s.PHONE, serviceWorkers: how === 'devtools' ? 'block' : 'allow' });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  if (how === 'devtools') {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', SLOW_4G);
  }
  await page.goto(how === 'link' ? link.url : server.url);
  await page.waitForFunction(() => window.twinhandPage && window.twinhandPage.firstFrameAt, null, { timeout: 120000, polling: 100 });
  const times = await page.evaluate(() => [window.twinhandPage.firstFrameAt, Math.max(...performance.getEntriesByType('resource')
    .filter((e) => /\/twinhand\.[0-9a-f]+\.(js|wasm|data)$/.test(e.name)).map((e) => e.responseEnd))]);
  await context.close();
  return times;
}

// Median and range of `runs` first frames: "6.1 s (5.9-6.4; last byte 4.9 s)".
async function firstFrames(rate, how, runs) {
  const all = [];
  for (let i = 0; i < runs; i++) all.push(await firstFrame(rate, how));
  const median = (i) => all.map((t) => t[i]).sort((a, b) => a - b)[Math.floor(runs / 2)] / 1000;
  const frames = all.map((t) => t[0] / 1000);
  return `${median(0).toFixed(2)} s (${Math.min(...frames).toFixed(2)}-${Math.max(...frames).toFixed(2)}; ` +
    `the game's last byte at ${median(1).toFixed(2)} s)`;
}

// A save whose next level is `level`, put into the page's IndexedDB before a reload.
function saveAt(level) {
  const dir = mkdtempSync(join(tmpdir(), 'twinhand-bench-'));
  try {
    const db = join(dir, 'settings.db');
    execFileSync('python3', ['-c',
      'import sqlite3, sys; db = sqlite3.connect(sys.argv[1]); ' +
      'db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY, value NOT NULL)"); ' +
      'db.execute("INSERT INTO settings VALUES (\'CurrentLevel\', ?)", (int(sys.argv[2]),)); db.commit()', db, String(level)]);
    return Array.from(readFileSync(db));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Opens the game with a save whose next level is `level`, written into IndexedDB as the page keeps
// it (the database IDBFS makes) from a page of the same origin before the game starts: a running
// game would write its own copy back as the page goes.
async function openAtLevel(context, level) {
  const page = await context.newPage();
  await page.goto(server.url + 'no-such-page');
  await page.evaluate((bytes) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data', 21);
    open.onupgradeneeded = () => {
      const store = open.result.createObjectStore('FILE_DATA');
      store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    open.onsuccess = () => {
      const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
      tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33206, contents: new Uint8Array(bytes) }, '/data/settings.db');
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
    open.onerror = () => reject(open.error);
  }), saveAt(level));
  await page.goto(server.url);
  await s.waitRunning(page);
  return page;
}

// Starts the level with a tap, then steers left and right for `seconds` with the CPU slowed
// `rate` times: the game's own milliseconds per frame.
async function steering(page, rate, seconds) {
  const cdp = await page.context().newCDPSession(page);
  const finger = await s.touch(page);
  await finger.tap(206, 789);
  await page.waitForTimeout(1000);
  const started = (await s.events(page)).filter((e) => e.event === 'level_started').map((e) => e.level);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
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
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  return { level: started[started.length - 1], fps: frames.length / elapsed, p50: percentile(frames, 50), p95: percentile(frames, 95) };
}

console.log(`machine: ${cpus().length} cores, load average ${loadavg().map((l) => l.toFixed(1)).join(' ')}`);
console.log(`first frame after navigation, median of 3: ${await firstFrames(1, 'fast', 3)}`);
console.log(`the same with the CPU slowed 4x on DevTools' Slow 4G (no service worker): ${await firstFrames(4, 'devtools', 3)}`);
console.log(`the same with the CPU slowed 4x on a Slow 4G link for every request: ${await firstFrames(4, 'link', 3)}`);

for (const rate of [1, 4, 6]) {
  const context = await browser.newContext(s.PHONE);
  const page = await openAtLevel(context, BUSIEST_LEVEL);
  const run = await steering(page, rate, STEER_SECONDS);
  console.log(`level ${run.level}, CPU slowed ${rate}x: game code per frame p50 ${run.p50.toFixed(2)} ms, ` +
    `p95 ${run.p95.toFixed(2)} ms; ${run.fps.toFixed(1)} frames per second`);
  await context.close();
}

// The wasm heap at the start of each of five levels played by the bot.
if (process.env.TWINHAND_FIGURES_HEAP !== '0') {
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
await link.close();
server.close();
