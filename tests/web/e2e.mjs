// End-to-end tests of the browser build in headless Chromium (software WebGL2), in a phone-sized
// context: 412 x 915 CSS px at device scale 2.625, touch. Run by scripts/web --test; the site
// must be built. Each check prints "ok" or "FAIL" with the reason; the exit code is the number of
// failed checks. usage: node e2e.mjs SITE_DIR [part of a check's name]
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { get } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';
import * as s from './support.mjs';

const REPO = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

const site = process.argv[2];
const only = process.argv[3];  // optional: run only the checks whose name contains this
const server = await s.serve(site);
const browser = await s.launch();
const failures = [];
const DPR = s.PHONE.deviceScaleFactor;
// Where the start screen's controls are, in CSS px of the phone's page.
const PLAY = [206, 789];
const COIN = [305, 44];
const SETTINGS = [41, 44];
const MUSIC = [206, 457];
const SOUND = [206, 526];
const CLOSE = [354, 300];

async function check(name, body) {
  if (only && !name.includes(only)) return;
  const context = await browser.newContext(s.PHONE);
  const problems = [];
  try {
    await body(context, problems);
    if (problems.length) throw new Error(problems.join('; '));
    console.log('ok - ' + name);
  } catch (e) {
    failures.push(name);
    console.log('FAIL - ' + name + ': ' + (e && e.message ? e.message : e));
  } finally {
    await context.close();
  }
}

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

const at = (image, [x, y]) => image.at(x * DPR, y * DPR);
const green = ([r, g, b]) => g > r + 60 && g > b + 30;
const gold = ([r, g, b]) => r > 190 && g > 140 && b < 110;
const skin = ([r, g, b]) => r > 170 && r > g && g > b && r - b > 35 && r - b < 120 && g > 110;

// The x of the skin-coloured pixels (the hands) in the lower half of the screen, in CSS px.
function handsX(image) {
  let sum = 0, n = 0;
  for (let y = image.height / 2; y < image.height * 0.9; y += 3)
    for (let x = 0; x < image.width; x += 3)
      if (skin(image.at(x, y))) { sum += x; n++; }
  return n > 30 ? sum / n / DPR : NaN;
}

// Slides the finger from fromX to toX and, still holding it, reads the hands' x until arrived(x)
// holds or 2 s pass: the hands follow the finger over a few frames, more of them on a busy machine.
async function steer(page, finger, fromX, toX, y, arrived) {
  await finger.down(fromX, y);
  for (let i = 1; i <= 6; i++) {
    await finger.move(fromX + ((toX - fromX) * i) / 6, y);
    await page.waitForTimeout(30);
  }
  let x = NaN;
  for (const end = Date.now() + 2000; Date.now() < end;) {
    await page.waitForTimeout(150);
    x = handsX(await s.pixels(page));
    if (arrived(x)) break;
  }
  await finger.up(toX, y);
  return x;
}

async function waitPersisted(page, after) {
  await page.waitForFunction((n) => Module.persisted > n, after, { timeout: 10000 });
}

// Opens the settings panel, switches the music toggle and waits until that change is saved.
async function toggleMusicSaved(page, finger) {
  await finger.tap(...SETTINGS);
  await page.waitForTimeout(800);
  const count = await s.persistedCount(page);
  await finger.tap(...MUSIC);
  await waitPersisted(page, count);
}

await check('the start screen is drawn at the page size with its play button and coin counter, portrait and landscape', async (context, problems) => {
  const page = await s.openGame(context, server.url, problems);
  const size = await page.evaluate(() => [canvas.width, canvas.height, innerWidth, innerHeight]);
  // The drawing buffer follows the page at 2 device px per CSS px (capped below the phone's 2.625).
  expect(size[0] === 412 * 2 && size[1] === 915 * 2, 'canvas ' + size.join('x'));
  const image = await s.pixels(page);
  expect(green(at(image, PLAY)), 'no green play button at ' + PLAY + ': ' + at(image, PLAY));
  expect(gold(at(image, COIN)), 'no gold coin at ' + COIN + ': ' + at(image, COIN));
  const colours = new Set();
  for (let y = 0; y < image.height; y += 40) for (let x = 0; x < image.width; x += 40) colours.add(image.at(x, y).join());
  expect(colours.size > 60, 'only ' + colours.size + ' colours: a blank or flat page');
  // Turned to landscape, the picture follows.
  await page.setViewportSize({ width: 915, height: 412 });
  await page.waitForTimeout(800);
  const turned = await page.evaluate(() => [canvas.width, canvas.height]);
  expect(turned[0] === 915 * 2 && turned[1] === 412 * 2, 'landscape canvas ' + turned.join('x'));
  // Sideways the play button sits at the bottom left, beside the road.
  expect(green(at(await s.pixels(page), [99, 356])), 'no play button in landscape');
});

await check('a tap on play starts the level and unlocks the sound; a finger drag moves the hands its way', async (context, problems) => {
  const page = await s.openGame(context, server.url, problems);
  const finger = await s.touch(page);
  // Browsers start sound only after a finished tap; the page resumes it then.
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  await finger.tap(...PLAY);
  await page.waitForTimeout(700);
  const started = (await s.events(page)).filter((e) => e.event === 'level_started');
  expect(started.length === 1 && started[0].level === '0', 'events: ' + JSON.stringify(started));
  expect(await page.evaluate(() => Module.SDL2.audioContext.state) === 'running', 'the tap did not unlock the sound');
  expect(!green(at(await s.pixels(page), PLAY)), 'the play button is still shown');
  const before = handsX(await s.pixels(page));
  // Small slides: a wide one takes the hand to the edge of the road at once.
  const right = await steer(page, finger, 206, 250, 700, (x) => x > before + 15);
  const left = await steer(page, finger, 250, 170, 700, (x) => x < right - 15);
  expect(right > before + 15, `a drag to the right moved the hands from x=${before} to ${right}`);
  expect(left < right - 15, `a drag to the left moved the hands from x=${right} to ${left}`);
});

await check('a level the bot plays through the pointer is completed, and its coins and level survive a reload', async (context, problems) => {
  const page = await s.openGame(context, server.url + '?autoplay&seed=1', problems);
  await page.waitForFunction(() => {
    try {
      return new TextDecoder().decode(Module.FS.readFile('/data/events.jsonl')).includes('"success":true');
    } catch { return false; }
  }, null, { timeout: 90000, polling: 500 });
  // The reward is stored when the bot presses the claim button on the level's end panel.
  await page.waitForFunction(() => {
    try {
      return new TextDecoder().decode(Module.FS.readFile('/data/events.jsonl')).split('level_started').length > 2;
    } catch { return false; }
  }, null, { timeout: 30000, polling: 500 });
  const settings = await s.storedSettings(page);
  expect(settings.Coins > 0 && settings.CurrentLevel >= 1, 'stored: ' + JSON.stringify(settings));
  const count = await s.persistedCount(page);
  expect(count > 0, 'nothing was copied to IndexedDB');
  await page.goto(server.url);  // the same browser profile, without the bot
  await s.waitRunning(page);
  const reloaded = await s.storedSettings(page);
  expect(reloaded.Coins >= settings.Coins && reloaded.CurrentLevel >= settings.CurrentLevel,
    'after the reload: ' + JSON.stringify(reloaded) + ', before: ' + JSON.stringify(settings));
});

await check('the game pauses while the page is hidden and goes on when it is shown', async (context, problems) => {
  const page = await s.openGame(context, server.url, problems);
  const finger = await s.touch(page);
  await finger.tap(...PLAY);
  await page.waitForTimeout(600);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const moving = async () => {
    const a = await page.screenshot();
    await page.waitForTimeout(500);
    return !a.equals(await page.screenshot());
  };
  expect(await moving(), 'the level does not move while shown');
  await setHidden(true);
  await page.waitForTimeout(300);
  expect(!(await moving()), 'the level went on while the page was hidden');
  expect(await page.evaluate(() => Module.SDL2.audioContext.state) !== 'running', 'the sound went on while hidden');
  await setHidden(false);
  await page.waitForTimeout(300);
  expect(await moving(), 'the level did not go on when the page was shown again');
});

await check('the settings panel dims the start screen, coin counter included; a sound toggle survives a reload', async (context, problems) => {
  const page = await s.openGame(context, server.url, problems);
  const finger = await s.touch(page);
  await toggleMusicSaved(page, finger);
  const dimmed = at(await s.pixels(page), COIN);
  expect(!gold(dimmed), 'the coin counter is drawn over the settings panel\'s dimming: ' + dimmed);
  await finger.tap(...CLOSE);
  await page.waitForTimeout(300);
  expect((await s.storedSettings(page)).MusicStorer === 1, 'the music toggle was not stored');
  await page.reload();
  await s.waitRunning(page);
  expect((await s.storedSettings(page)).MusicStorer === 1, 'the music toggle was lost in the reload');
});

await check('a failed save is reported in the console and made again', async (context, problems) => {
  const page = await s.openGame(context, server.url, problems);
  const finger = await s.touch(page);
  await finger.tap(...SETTINGS);
  await page.waitForTimeout(800);
  await page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    let failed = false;
    IDBObjectStore.prototype.put = function (...args) {
      if (!failed) {
        failed = true;
        throw new DOMException('the disk is full (test)', 'QuotaExceededError');
      }
      return put.apply(this, args);
    };
  });
  const count = await s.persistedCount(page);
  await finger.tap(...MUSIC);
  await page.waitForTimeout(1000);
  const reported = problems.filter((p) => /saving progress to IndexedDB failed/.test(p));
  expect(reported.length === 1, 'console: ' + JSON.stringify(problems));
  problems.length = 0;
  await waitPersisted(page, count);  // the retry, by itself
  const retried = await s.persistedCount(page);
  await finger.tap(...SOUND);
  await waitPersisted(page, retried);
  await page.reload();
  await s.waitRunning(page);
  const settings = await s.storedSettings(page);
  expect(settings.MusicStorer === 1 && settings.SFXStorer === 1, 'after the reload: ' + JSON.stringify(settings));
});

// A browser that aborts the copy at its quota never answers IDBFS: the copy is given up on,
// reported, said in the page after repeated failures, and retried by itself until it works.
await check('a save the browser never answers is reported, retried, and carries everything once it works', async (context, problems) => {
  const page = await s.openGame(context, server.url, problems);
  const finger = await s.touch(page);
  await finger.tap(...SETTINGS);
  await page.waitForTimeout(800);
  await page.evaluate(() => {
    // While full, a copy writes nothing and its transaction never reports back, as after an abort
    // at the quota.
    window.storageFull = true;
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) { return window.storageFull ? {} : put.apply(this, args); };
    const complete = Object.getOwnPropertyDescriptor(IDBTransaction.prototype, 'oncomplete');
    Object.defineProperty(IDBTransaction.prototype, 'oncomplete', {
      configurable: true,
      get: complete.get,
      set(f) { complete.set.call(this, function (e) { if (!window.storageFull) return f.call(this, e); }); },
    });
  });
  const count = await s.persistedCount(page);
  await finger.tap(...MUSIC);
  await page.waitForFunction(() => document.getElementById('notice').textContent.includes('cannot be saved'),
    null, { timeout: 20000 });
  const reported = problems.filter((p) => /saving progress to IndexedDB failed \(no answer within/.test(p));
  expect(reported.length >= 2, 'console: ' + JSON.stringify(problems));
  problems.length = 0;
  await page.evaluate(() => { window.storageFull = false; });
  await waitPersisted(page, count);  // by the retry alone: no further change
  await page.reload();
  await s.waitRunning(page);
  const settings = await s.storedSettings(page);
  expect(settings.MusicStorer === 1, 'after the reload: ' + JSON.stringify(settings));
});

await check('without IndexedDB, or with one that never answers, the game plays without saving and says so', async (context, problems) => {
  for (const [name, script] of [
    ['no IndexedDB', () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); }],
    ['no answer', () => { IDBFactory.prototype.open = function () { return {}; }; }],
  ]) {
    const page = await context.newPage();
    s.watch(page, problems);
    await page.addInitScript(script);
    await page.goto(server.url);
    await s.waitRunning(page, 40000);
    const said = (page.warnings || []).filter((w) => /progress cannot be kept in this browser/.test(w));
    expect(said.length === 1, name + ': warnings ' + JSON.stringify(page.warnings));
    const notice = await page.textContent('#notice');
    expect(/does not let Twinhand keep your progress/.test(notice), name + ': notice ' + notice);
    const finger = await s.touch(page);
    await finger.tap(...PLAY);
    await page.waitForTimeout(1500);
    expect(await page.evaluate(() => Module.saving === false && window.twinhandPage.state === 'running'), name + ': not playing');
    await page.close();
  }
});

// Puts entries into the page's saved /data (IDBFS's store), then reloads.
async function saveEntries(page, entries) {
  await page.evaluate((list) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onsuccess = () => {
      const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
      for (const [key, value] of list) {
        if (value.contents) value.contents = new Uint8Array(value.contents);
        value.timestamp = new Date();
        tx.objectStore('FILE_DATA').put(value, key);
      }
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), entries);
  page.warnings = [];
  await page.reload();
  await s.waitRunning(page);
}

await check('a damaged side file of the store is kept aside and the stored progress kept', async (context, problems) => {
  const page = await s.openGame(context, server.url, problems);
  const finger = await s.touch(page);
  await toggleMusicSaved(page, finger);
  await saveEntries(page, [['/data/settings.db-wal', { mode: 33188, contents: Array(64).fill(90) }]]);
  const said = (page.warnings || []).filter((w) => /settings\.db-wal, which holds the latest changes/.test(w));
  expect(said.length === 1, 'warnings: ' + JSON.stringify(page.warnings));
  const files = await page.evaluate(() => Module.FS.readdir('/data'));
  expect(files.some((f) => /^settings\.db\.corrupt-.*-wal$/.test(f)) && !files.includes('settings.db-wal'), 'files: ' + files);
  const settings = await s.storedSettings(page);
  expect(settings.MusicStorer === 1, 'progress: ' + JSON.stringify(settings));
});

await check('a saved entry with a folder\'s mode is kept aside and saving goes on', async (context, problems) => {
  const page = await s.openGame(context, server.url, problems);
  await saveEntries(page, [['/data/events.jsonl', { mode: 16877 }], ['/data/nested/x', { mode: 33188, contents: [1] }]]);
  const kept = (page.warnings || []).filter((w) => /kept aside/.test(w));
  expect(kept.length === 1 && /events\.jsonl/.test(kept[0]) && /nested/.test(kept[0]), 'warnings: ' + JSON.stringify(page.warnings));
  const lost = (page.warnings || []).filter((w) => /cannot be read/.test(w));
  expect(!lost.length, 'said progress was lost: ' + JSON.stringify(lost));
  const finger = await s.touch(page);
  await toggleMusicSaved(page, finger);
});

await check('two tabs opened at once without Web Locks: exactly one plays', async (context, problems) => {
  const pages = [await context.newPage(), await context.newPage()];
  for (const page of pages) {
    s.watch(page, problems);
    await page.addInitScript(() => { Object.defineProperty(navigator, 'locks', { value: undefined }); });
  }
  await Promise.all(pages.map((page) => page.goto(server.url)));
  await Promise.all(pages.map((page) => page.waitForFunction(
    () => window.twinhandPage && ['running', 'second-tab', 'failed'].includes(window.twinhandPage.state), null, { timeout: 30000 })));
  const states = (await Promise.all(pages.map((page) => page.evaluate(() => window.twinhandPage.state)))).sort();
  expect(states.join() === 'running,second-tab', 'states: ' + states);
});

await check('the page asks the browser to keep its storage', async (context, problems) => {
  const page = await context.newPage();
  s.watch(page, problems);
  await page.addInitScript(() => {
    window.persistAsked = 0;
    navigator.storage.persist = () => { window.persistAsked++; return Promise.resolve(false); };
  });
  await page.goto(server.url);
  await s.waitRunning(page);
  expect(await page.evaluate(() => window.persistAsked === 1 && Module.storagePersisted === false), 'not asked once');
});

await check('a second tab says the game is open elsewhere, and starts once the first closes', async (context, problems) => {
  const first = await s.openGame(context, server.url, problems);
  const second = await context.newPage();
  s.watch(second, problems);
  await second.goto(server.url);
  await second.waitForFunction(() => window.twinhandPage && window.twinhandPage.state === 'second-tab', null, { timeout: 10000 });
  const text = await second.textContent('#message-text');
  expect(/already open in another tab/.test(text) && await second.isVisible('#message-text'), 'message: ' + text);
  await first.close();
  await s.waitRunning(second);
});

await check('a damaged saved entry is kept aside with one warning and the game starts from defaults', async (context, problems) => {
  const page = await s.openGame(context, server.url, problems);
  await page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onsuccess = () => {
      const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
      tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33206, contents: 'not bytes' }, '/data/settings.db');
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }));
  page.warnings = [];
  await page.reload();
  await s.waitRunning(page);
  const kept = (page.warnings || []).filter((w) => /kept aside/.test(w));
  expect(kept.length === 1, 'warnings: ' + JSON.stringify(page.warnings));
  const aside = await page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('twinhand-kept-aside');
    open.onsuccess = () => {
      const req = open.result.transaction(['entries']).objectStore('entries').getAll();
      req.onsuccess = () => resolve(req.result.map((e) => e.key));
    };
  }));
  expect(aside.length === 1 && aside[0] === '/data/settings.db', 'kept aside: ' + JSON.stringify(aside));
  const settings = await s.storedSettings(page).catch(() => ({}));
  expect(!settings.Coins, 'not from defaults: ' + JSON.stringify(settings));
});

// The progress page (?progress) of a browser profile, ready.
async function openProgressPage(context, problems) {
  const page = await context.newPage();
  s.watch(page, problems);
  await page.goto(server.url + '?progress');
  await page.waitForFunction(() => window.twinhandPage && ['progress', 'failed', 'second-tab'].includes(window.twinhandPage.state),
    null, { timeout: 30000 });
  expect(await page.evaluate(() => window.twinhandPage.state) === 'progress', 'the progress page did not open');
  return page;
}

// settings.db as the page saved it in IndexedDB (null when there is none).
async function savedStore(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onsuccess = () => {
      const get = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/data/settings.db');
      get.onsuccess = () => { open.result.close(); resolve(get.result ? Array.from(get.result.contents) : null); };
      get.onerror = () => reject(get.error);
    };
  }));
}

// Picks a file in the progress page's import.
async function importFile(page, file) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'),
    page.getByRole('button', { name: 'Import progress' }).click()]);
  await chooser.setFiles(file);
}

// A launch of the game on the imported progress, which the progress page starts by itself.
async function waitGameAfterImport(page) {
  await until(page, () => window.twinhandPage && window.twinhandPage.state === 'running' && !location.search, null, 30000);
  await s.waitRunning(page);
}

await check('progress exported from one browser and imported into a fresh one brings its coins, level and settings', async (context, problems) => {
  const game = await s.openGame(context, server.url, problems);
  await saveEntries(game, [['/data/settings.db', { mode: 33188, contents: settingsDb({ Coins: 345, CurrentLevel: 6 }) }]]);
  await toggleMusicSaved(game, await s.touch(game));  // a change the game itself saved
  await game.close();
  const page = await openProgressPage(context, problems);
  expect(/keeps your progress: level 6, 345 coins/.test(await page.textContent('#progress-summary')), 'summary: ' + await page.textContent('#progress-summary'));
  const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Export progress' }).click()]);
  const file = readFileSync(await download.path());
  expect(/^twinhand-progress-\d{4}-\d\d-\d\d\.db$/.test(download.suggestedFilename()), 'named ' + download.suggestedFilename());
  expect(file.equals(Buffer.from(await savedStore(page))), 'the export is not the saved store');

  const fresh = await browser.newContext(s.PHONE);  // another browser, with no progress
  try {
    const other = await openProgressPage(fresh, problems);
    expect(/No progress is kept/.test(await other.textContent('#progress-summary')), 'fresh summary: ' + await other.textContent('#progress-summary'));
    await importFile(other, { name: download.suggestedFilename(), mimeType: 'application/octet-stream', buffer: file });
    await waitGameAfterImport(other);
    const settings = await s.storedSettings(other);
    expect(settings.Coins === 345 && settings.CurrentLevel === 6 && settings.MusicStorer === 1, 'imported: ' + JSON.stringify(settings));
  } finally {
    await fresh.close();
  }
});

await check('an import the game\'s check refuses changes nothing and says why; a sound one replaces the progress once confirmed', async (context, problems) => {
  const game = await s.openGame(context, server.url, problems);
  await saveEntries(game, [['/data/settings.db', { mode: 33188, contents: settingsDb({ Coins: 77, CurrentLevel: 3 }) }]]);
  await game.close();
  const page = await openProgressPage(context, problems);
  const before = Buffer.from(await savedStore(page));
  const good = Buffer.from(settingsDb({ Coins: 900, CurrentLevel: 12 }));
  const refused = [
    ['garbage.db', Buffer.from('not a saved game at all '.repeat(200)), /not an SQLite database/],
    ['cut.db', good.subarray(0, 4096), /damaged/],
    ['other.db', Buffer.from(sqliteFile('CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES (1, 2)')), /without the settings table/],
    ['empty.db', Buffer.alloc(0), /it is empty/],
    ['large.db', Buffer.alloc(300 * 1024, 7), /larger than any progress file/],
  ];
  for (const [name, buffer, why] of refused) {
    await importFile(page, { name, mimeType: 'application/octet-stream', buffer });
    const alert = page.getByRole('alert').filter({ hasText: name });
    await alert.waitFor({ timeout: 5000 });
    const text = await alert.textContent();
    expect(why.test(text) && /not imported: .*unchanged/.test(text), name + ': ' + text);
    expect(Buffer.from(await savedStore(page)).equals(before), name + ': the saved progress changed');
  }
  page.once('dialog', (dialog) => dialog.dismiss());
  await importFile(page, { name: 'good.db', mimeType: 'application/octet-stream', buffer: good });
  await page.getByRole('alert').filter({ hasText: 'Nothing was imported' }).waitFor({ timeout: 5000 });
  expect(Buffer.from(await savedStore(page)).equals(before), 'a dismissed import changed the saved progress');
  let asked = '';
  page.once('dialog', (dialog) => { asked = dialog.message(); dialog.accept(); });
  await importFile(page, { name: 'good.db', mimeType: 'application/octet-stream', buffer: good });
  await waitGameAfterImport(page);
  expect(/level 3, 77 coins.*level 12, 900 coins/.test(asked), 'asked: ' + asked);
  const settings = await s.storedSettings(page);
  expect(settings.Coins === 900 && settings.CurrentLevel === 12, 'after the import: ' + JSON.stringify(settings));
});

await check('after the first visit the game starts without a network', async (context, problems) => {
  const page = await s.openGame(context, server.url, problems);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 100 && !(await caches.keys()).some((k) => k.startsWith('twinhand-')); i++)
      await new Promise((r) => setTimeout(r, 100));
  });
  await page.waitForFunction(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names.find((k) => k.startsWith('twinhand-')));
    return (await cache.keys()).length >= 8;
  }, null, { timeout: 20000 });
  await context.setOffline(true);
  await page.reload();
  await s.waitRunning(page);
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  expect(manifest.name === 'Twinhand', 'manifest offline: ' + JSON.stringify(manifest));
});

await check('a first visit downloads each of the game\'s files once, the offline copy included', async (context, problems) => {
  const host = await s.serve(site);
  try {
    const page = await s.openGame(context, host.url, problems);
    const listed = JSON.parse(readFileSync(join(site, 'sw.js'), 'utf8').match(/var FILES = ([^;]*);/)[1]).length;
    await page.waitForFunction(async (n) => {
      const name = (await caches.keys()).find((k) => k.startsWith('twinhand-'));
      return name && (await (await caches.open(name)).keys()).length >= n;
    }, listed, { timeout: 20000 });
    const build = buildOf(site);
    const counts = ['twinhand.js', 'twinhand.wasm', 'twinhand.data', 'boot.js'].map((file) => {
      const path = '/' + build.files[file].name;
      return [file, host.log.filter(([method, p, status]) => method === 'GET' && p === path && status === 200).length];
    });
    expect(counts.every(([, n]) => n === 1), 'downloads per file: ' + JSON.stringify(counts));
  } finally {
    await host.close();
  }
});

// The build a site's index.html names: {id, files: {'twinhand.wasm': {name, size}, ...}}.
function buildOf(dir) {
  return JSON.parse(readFileSync(join(dir, 'index.html'), 'utf8').match(/window\.twinhandBuild = (.*);<\/script>/)[1]);
}

// Another build of the same game, as the next deploy: the wasm carries one more custom section
// and the loader one more line, so both get new names; made by the same tool scripts/web uses.
function nextBuild(dir, into) {
  const build = buildOf(dir);
  for (const name of ['twinhand.js', 'twinhand.wasm', 'twinhand.data']) cpSync(join(dir, build.files[name].name), join(into, name));
  const label = Buffer.from('twinhand-test-build');
  const section = Buffer.concat([Buffer.from([0, label.length + 2, label.length]), label, Buffer.from('B')]);
  cpSync(join(into, 'twinhand.wasm'), join(into, 'a.wasm'));
  execFileSync('sh', ['-c', 'cat a.wasm - >twinhand.wasm && rm a.wasm && echo "// next build" >>twinhand.js', into], { cwd: into, input: section });
  execFileSync(process.execPath, [join(REPO, 'web/tools/make_site.mjs'), into, join(REPO, 'web/site'), join(into, 'site')]);
  return join(into, 'site');
}

// Polls fn in the page until it is true, across the page's own reloads.
async function until(page, fn, arg, timeout) {
  const end = Date.now() + timeout;
  for (;;) {
    try {
      if (await page.evaluate(fn, arg)) return;
    } catch { /* the page is navigating */ }
    if (Date.now() > end) throw new Error('timed out waiting for ' + fn);
    await page.waitForTimeout(200);
  }
}

await check('a new build behind year-long cache headers reaches the player whole at the next launch, progress kept', async (context, problems) => {
  const dir = mkdtempSync(join(tmpdir(), 'twinhand-next-'));
  const host = await s.serve(site, { longCache: 'all' });
  try {
    const a = buildOf(site);
    const b = buildOf(nextBuild(site, dir));
    expect(a.files['twinhand.wasm'].name !== b.files['twinhand.wasm'].name && a.files['twinhand.js'].name !== b.files['twinhand.js'].name, 'the next build has the same names');
    const page = await s.openGame(context, host.url, problems);
    const cachesNow = () => page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('twinhand-')).sort());
    await until(page, (id) => navigator.serviceWorker.controller && caches.has('twinhand-' + id), a.id, 20000);
    // Progress made on build A: the music switched off.
    const finger = await s.touch(page);
    await toggleMusicSaved(page, finger);
    await finger.tap(...CLOSE);

    host.setRoot(join(dir, 'site'));  // the deploy
    await page.reload();
    await s.waitRunning(page);
    expect(await page.evaluate(() => window.twinhandPage.build) === a.id, 'the running game changed build in the middle of a launch');
    await page.getByRole('status').filter({ hasText: 'new version of Twinhand is ready' }).waitFor({ timeout: 20000 });
    expect(JSON.stringify(await cachesNow()) === JSON.stringify(['twinhand-' + a.id, 'twinhand-' + b.id].sort()), 'caches: ' + await cachesNow());

    await page.reload();  // the next launch
    await until(page, (id) => window.twinhandPage && window.twinhandPage.build === id && window.twinhandPage.state === 'running', b.id, 30000);
    await page.waitForTimeout(800);
    const loaded = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname.slice(1)));
    const ours = loaded.filter((f) => /^(boot|twinhand)\./.test(f));
    const names = Object.entries(b.files).filter(([file]) => file !== 'progress.js').map(([, f]) => f.name);  // progress.js: ?progress only
    expect(names.every((n) => ours.includes(n)) && ours.every((n) => names.includes(n)), 'loaded ' + JSON.stringify(ours) + ', build B is ' + JSON.stringify(names));
    expect(JSON.stringify(await cachesNow()) === JSON.stringify(['twinhand-' + b.id]), 'caches after the update: ' + await cachesNow());
    expect((await s.storedSettings(page)).MusicStorer === 1, 'the progress of build A was lost');
  } finally {
    await host.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

await check('a build that changes only a page file gets a cache of its own', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'twinhand-page-'));
  try {
    const build = buildOf(site);
    for (const name of ['twinhand.js', 'twinhand.wasm', 'twinhand.data']) cpSync(join(site, build.files[name].name), join(dir, name));
    cpSync(join(REPO, 'web/site'), join(dir, 'page'), { recursive: true });
    const make = (out) => execFileSync(process.execPath, [join(REPO, 'web/tools/make_site.mjs'), dir, join(dir, 'page'), join(dir, out)]);
    make('same');
    execFileSync('sh', ['-c', 'echo " " >>page/manifest.webmanifest && echo "<!-- next -->" >>page/index.html'], { cwd: dir });
    make('changed');
    const [same, changed] = [buildOf(join(dir, 'same')), buildOf(join(dir, 'changed'))];
    expect(same.id === build.id, `the same files gave build ${same.id}, the site has ${build.id}`);
    expect(changed.id !== build.id, 'a changed manifest and page kept the build id, so the new worker would fill the cache in use');
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

// A plain HTTP GET from node: status, headers and the decoded body.
function fetchRaw(url, headers) {
  return new Promise((resolve, reject) => get(url, { headers }, (res) => {
    const chunks = [];
    res.on('data', (c) => chunks.push(c));
    res.on('end', () => {
      const raw = Buffer.concat(chunks);
      const coding = res.headers['content-encoding'];
      const decode = res.statusCode !== 200 ? (b) => b : coding === 'br' ? brotliDecompressSync : coding === 'gzip' ? gunzipSync : (b) => b;
      resolve({ status: res.statusCode, headers: res.headers, body: decode(raw), raw });
    });
  }).on('error', reject));
}

await check('the local server sends what a host must: compressed files, the wasm type, no-cache for the page and the worker', async () => {
  const build = buildOf(site);
  const wasm = build.files['twinhand.wasm'].name;
  const cases = [
    // path, accept-encoding, content-encoding, content-type, cache-control
    [wasm, 'gzip, deflate, br', 'br', 'application/wasm', /immutable/],
    [wasm, 'gzip', 'gzip', 'application/wasm', /max-age=31536000/],
    [build.files['twinhand.data'].name, 'br', 'br', 'application/octet-stream', /immutable/],
    ['', 'gzip, br', 'br', 'text/html', /^no-cache$/],
    ['sw.js', 'gzip', 'gzip', 'text/javascript', /^no-cache$/],
    ['manifest.webmanifest', '', undefined, 'application/manifest+json', /^no-cache$/],
  ];
  for (const [path, accept, coding, type, cache] of cases) {
    const res = await fetchRaw(server.url + path, { 'accept-encoding': accept });
    const file = readFileSync(join(site, path || 'index.html'));
    const what = `${path || '/'} (${accept || 'no encoding'}): ${res.status} ${JSON.stringify(res.headers)}`;
    expect(res.status === 200 && res.headers['content-encoding'] === coding && res.headers['content-type'].startsWith(type) &&
      cache.test(res.headers['cache-control']) && /Accept-Encoding/.test(res.headers.vary) && res.body.equals(file), what);
    expect(!coding || res.raw.length < file.length * 0.9, what + ': not smaller');
    const again = await fetchRaw(server.url + path, { 'accept-encoding': accept, 'if-none-match': res.headers.etag });
    expect(again.status === 304, what + ': no 304 for its ETag');
  }
  expect((await fetchRaw(server.url + '..%2f..%2fetc/passwd', {})).status === 404, 'a path outside the site was served');
});

await check('the manifest and the page follow the conventions hosts and phones expect', async (context, problems) => {
  const manifest = JSON.parse(readFileSync(join(site, 'manifest.webmanifest'), 'utf8'));
  expect(manifest.id && manifest.orientation === 'portrait' && manifest.display === 'fullscreen', 'manifest: ' + JSON.stringify(manifest));
  const purposes = manifest.icons.map((i) => i.purpose);
  expect(purposes.includes('any') && purposes.includes('maskable') && purposes.every((p) => p === 'any' || p === 'maskable'),
    'icons need separate any and maskable entries: ' + JSON.stringify(purposes));
  expect(manifest.screenshots.length >= 1, 'no screenshots');
  // Every picture the manifest names is in the site at the size it says.
  for (const image of [...manifest.icons, ...manifest.screenshots]) {
    const bytes = readFileSync(join(site, image.src));
    expect(image.sizes === imageSize(bytes, image.type).join('x'), `${image.src} is ${imageSize(bytes, image.type).join('x')}, the manifest says ${image.sizes}`);
  }
  expect(manifest.icons.some((i) => i.purpose === 'maskable' && i.sizes === '512x512'), 'no 512 px maskable icon');

  await context.route('**/*.wasm', async (route) => { await new Promise((r) => setTimeout(r, 1500)); await route.continue(); });
  const page = await context.newPage();
  s.watch(page, problems);
  await page.goto(server.url);
  const status = page.getByRole('status').filter({ hasText: /Loading/ });
  await status.waitFor({ timeout: 5000 });
  expect(await page.getByRole('progressbar').count() === 1, 'no progress bar for screen readers');
  await s.waitRunning(page);
  expect(await page.getByRole('img', { name: /Twinhand/ }).count() === 1, 'the canvas has no label');
  const meta = await page.evaluate(() => [document.querySelector('meta[name=description]')?.content || '', document.querySelector('meta[name=viewport]').content]);
  expect(meta[0].length > 40, 'meta description: ' + meta[0]);
  expect(!/user-scalable\s*=\s*no|maximum-scale/.test(meta[1]), 'the viewport stops zooming: ' + meta[1]);
});

// [width, height] of a PNG or JPEG file.
function imageSize(bytes, type) {
  if (type === 'image/png') return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
  for (let at = 2; at < bytes.length;) {
    const marker = bytes[at + 1];
    if (marker >= 0xc0 && marker <= 0xc3) return [bytes.readUInt16BE(at + 7), bytes.readUInt16BE(at + 5)];
    at += 2 + bytes.readUInt16BE(at + 2);
  }
  return [0, 0];
}

await check('a download that fails is announced as an alert', async (context, problems) => {
  await context.route('**/*.data', (route) => route.fulfill({ status: 503, body: '' }));
  const page = await context.newPage();
  s.watch(page, problems);
  await page.goto(server.url);
  const alert = page.getByRole('alert');
  await alert.filter({ hasText: /could not be loaded .*503/ }).waitFor({ timeout: 10000 });
  problems.length = 0;  // the browser logs the failed request itself
});

await check('a page without WebGL2 says so instead of a blank canvas', async (context, problems) => {
  await context.addInitScript(() => {
    const get = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
      return type === 'webgl2' ? null : get.call(this, type, ...rest);
    };
  });
  const page = await context.newPage();
  s.watch(page, problems);
  await page.goto(server.url);
  await page.waitForFunction(() => window.twinhandPage && window.twinhandPage.state === 'no-webgl2', null, { timeout: 10000 });
  expect(/no WebGL2/.test(await page.getByRole('alert').textContent()), 'no alert');
});

// A store with the given int settings, as settings.db bytes made by Python's sqlite3.
function settingsDb(values) {
  return sqliteFile('CREATE TABLE settings(key TEXT PRIMARY KEY, value NOT NULL); ' +
    Object.entries(values).map(([key, value]) => `INSERT INTO settings VALUES ('${key}', ${Number(value)});`).join(' '));
}

// The bytes of an SQLite database made by Python's sqlite3 with the given statements.
function sqliteFile(script) {
  const dir = mkdtempSync(join(tmpdir(), 'twinhand-web-'));
  try {
    execFileSync('python3', ['-c', 'import sqlite3, sys; db = sqlite3.connect(sys.argv[1]); db.executescript(sys.argv[2]); db.commit()',
      join(dir, 'settings.db'), script]);
    return Array.from(readFileSync(join(dir, 'settings.db')));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Pixels of the lower quarter in the chosen character's sleeve colour (the robot's light steel
// blue, lit); the starter's sleeves are a dark blue and the road a grey.
function robotSleevePixels(image) {
  let n = 0;
  for (let y = Math.floor(image.height * 0.75); y < image.height; y += 2)
    for (let x = 0; x < image.width; x += 2) {
      const [r, g, b] = image.at(x, y);
      if (r > 125 && g > 145 && b > 175 && b - r > 28 && b - r < 80 && g > r) n++;
    }
  return n;
}

// The distance bar's green fill along its middle row, in device px.
function distanceFill(image) {
  let n = 0;
  for (let x = 85 * DPR; x < 310 * DPR; x++) {
    const [r, g, b] = image.at(x, 80 * DPR);
    if (g > 200 && r < 170 && b > 120 && b < 200) n++;
  }
  return n;
}

// A gate split into an enemy side and a clone side: in the band where the gates stand, the red
// (enemies) and the blue (clones) pixels lie on different sides. A full gate, or enemies and
// clones on the road, keep both near the middle.
function splitGate(image) {
  const red = [], blue = [];
  for (let y = 150 * DPR; y < 480 * DPR; y += 2)
    for (let x = 0; x < image.width; x += 2) {
      const [r, g, b] = image.at(x, y);
      if (r > 170 && g < 90 && b < 100) red.push(x);
      else if (b > 180 && r < 90 && g > 70 && g < 170) blue.push(x);
    }
  const mean = (xs) => xs.reduce((a, v) => a + v, 0) / xs.length / DPR;
  return red.length > 150 && blue.length > 150 && Math.abs(mean(red) - mean(blue)) > 40;
}

function differs(a, b, [x0, y0, x1, y1]) {
  let n = 0;
  for (let y = y0 * DPR; y < y1 * DPR; y += 2)
    for (let x = x0 * DPR; x < x1 * DPR; x += 2) {
      const p = a.at(x, y), q = b.at(x, y);
      if (Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]) > 90) n++;
    }
  return n;
}

await check('in play: the distance bar fills, the kill count moves, a split gate shows its two sides, the chosen character dresses the sleeves, and the level\'s vibrations are distinct short patterns', async (context, problems) => {
  // Every vibration call the game makes, with its argument.
  await context.addInitScript(() => {
    window.vibrations = [];
    Object.defineProperty(Navigator.prototype, 'vibrate', {
      configurable: true,
      value: (pattern) => { window.vibrations.push(pattern); return true; },
    });
  });
  const page = await s.openGame(context, server.url, problems);
  // Progress with the robot unlocked and chosen, planted in the browser's store.
  await page.evaluate((contents) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onsuccess = () => {
      const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
      const files = tx.objectStore('FILE_DATA');
      files.delete('/data/settings.db-wal');
      files.put({ timestamp: new Date(), mode: 33188, contents: new Uint8Array(contents) }, '/data/settings.db');
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), settingsDb({ LastSkinUnlock: 1, SelectedCharacter: 1 }));
  await page.goto(server.url + '?autoplay&seed=1');
  await s.waitRunning(page);
  await page.waitForFunction(() => {
    try {
      return new TextDecoder().decode(Module.FS.readFile('/data/events.jsonl')).includes('level_started');
    } catch { return false; }
  }, null, { timeout: 30000, polling: 200 });
  // Pictures of the first level about every second and a half until it is won (the page's game
  // runs slower than the clock here: each picture stalls it).
  const won = () => page.evaluate(() => {
    try {
      return new TextDecoder().decode(Module.FS.readFile('/data/events.jsonl')).includes('"success":true');
    } catch { return false; }
  });
  const frames = [];
  await page.waitForTimeout(4000);
  for (const begun = Date.now(); !(await won()) && Date.now() - begun < 100000;) {
    frames.push(await s.pixels(page));
    await page.waitForTimeout(1500);
  }
  expect(frames.length >= 6, 'only ' + frames.length + ' pictures before the level ended');
  const early = frames[0];
  const later = frames[Math.floor(frames.length * 0.6)];
  expect(frames.some(splitGate), 'no split gate was seen in ' + frames.length + ' pictures of the level');
  expect(robotSleevePixels(later) > 200, 'the robot\'s sleeves are not in the picture: ' + robotSleevePixels(later) + ' px');
  expect(distanceFill(early) > 5 && distanceFill(later) > distanceFill(early) + 20,
    'the distance bar did not fill: ' + distanceFill(early) + ' then ' + distanceFill(later) + ' px');
  expect(differs(early, later, [60, 25, 100, 65]) > 20, 'the kill count did not change between 6 s and 18 s');
  expect(differs(early, later, [260, 25, 400, 65]) === 0, 'the coin counter moved during play');

  // The level's end and the coins of the complete panel.
  await page.waitForFunction(() => {
    try {
      return new TextDecoder().decode(Module.FS.readFile('/data/events.jsonl')).split('level_started').length > 2;
    } catch { return false; }
  }, null, { timeout: 90000, polling: 500 });
  const calls = await page.evaluate(() => window.vibrations);
  const count = (ms) => calls.filter((c) => c === ms).length;
  expect(calls.every((c) => typeof c === 'number' && c > 0 && c <= 50), 'a long or odd call: ' + JSON.stringify(calls));
  expect(count(30) >= 5, 'kills: ' + JSON.stringify(calls));
  expect(count(15) >= 2, 'the clone gate\'s double tap: ' + JSON.stringify(calls));
  expect(count(8) >= 5, 'the landing coins: ' + JSON.stringify(calls));
  expect(count(40) >= 2 && count(50) >= 1, 'the complete panel\'s run: ' + JSON.stringify(calls));
});

// What a player downloads: every file but the precompressed copies and the install dialog's
// screenshots. The bound holds the -O2 page (chosen for its speed on a phone's CPU) and the 43 s
// music loop with a little room; a file that grows past it fails here.
await check('the whole site is at most 1.3 MB gzipped', async () => {
  const sizes = {};
  (function walk(dir) {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) { if (name !== 'screenshots') walk(path); }
      else if (!/\.(br|gz)$/.test(name)) sizes[path.slice(site.length + 1)] = gzipSync(readFileSync(path), { level: 9 }).length;
    }
  })(site);
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);
  expect(total <= 1.3e6, `${(total / 1e6).toFixed(2)} MB: ` + JSON.stringify(sizes));
});

await browser.close();
await server.close();
process.exit(failures.length);
