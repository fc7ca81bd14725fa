// The game on phone screens of every shape, in headless Chromium: portrait phones from 16:9 to
// 21:9, one with a notch, and two held sideways. On each, the start screen's play button and coin
// counter lie inside the safe area, the play button's text is at least as tall as on a 9:16 screen
// (held sideways: as on the 360-wide one, by the landscape layout), in play the hands sit low on
// the screen, and held sideways the start screen leaves the hands uncovered. Chromium cannot report a device's safe-area insets,
// so the page's --twinhand-inset-* variables stand in for them (index.html). Run by
// scripts/web --test after e2e.mjs. usage: node screens.mjs SITE_DIR [SCREENSHOT_DIR]
import * as s from './support.mjs';

const site = process.argv[2];
const shots = process.argv[3];  // optional: keeps a picture of each screen there
const server = await s.serve(site);
const browser = await s.launch();
const DPR = 2;
const failures = [];

// The 9:16 screen the others are measured against, then the phones.
const REFERENCE = { name: '360x640 (9:16)', width: 360, height: 640 };
const PHONES = [
  { name: '360x800 (20:9)', width: 360, height: 800 },
  { name: '412x915 (20:9)', width: 412, height: 915 },
  { name: '390x844 with a notch', width: 390, height: 844, insets: { top: 47, bottom: 34 } },
  { name: '852x393 held sideways, notch on the left', width: 852, height: 393, insets: { left: 59, bottom: 21 } },
  { name: '915x412 held sideways', width: 915, height: 412 },
];

const playGreen = ([r, g, b]) => Math.abs(r - 46) < 30 && Math.abs(g - 213) < 30 && Math.abs(b - 115) < 30;
const white = ([r, g, b]) => r > 225 && g > 225 && b > 225;
const gold = ([r, g, b]) => r > 190 && g > 140 && b < 110;
const skin = ([r, g, b]) => r > 170 && r > g && g > b && r - b > 35 && r - b < 120 && g > 110;

// The box (CSS px, y down) of the largest patch of touching pixels that match inside a region
// (CSS px), or null when it has fewer than enough pixels.
function blob(image, match, region, enough = 30) {
  const x0 = Math.floor(region.x0 * DPR), y0 = Math.floor(region.y0 * DPR);
  const w = Math.floor(region.x1 * DPR) - x0, h = Math.floor(region.y1 * DPR) - y0;
  const seen = new Uint8Array(w * h);
  let best = null;
  for (let start = 0; start < w * h; start++) {
    if (seen[start] || !match(image.at(x0 + (start % w), y0 + Math.floor(start / w)))) continue;
    const found = { x0: Infinity, y0: Infinity, x1: -Infinity, y1: -Infinity, n: 0 };
    const stack = [start];
    seen[start] = 1;
    while (stack.length) {
      const i = stack.pop(), x = i % w, y = Math.floor(i / w);
      found.n++;
      found.x0 = Math.min(found.x0, x); found.y0 = Math.min(found.y0, y);
      found.x1 = Math.max(found.x1, x + 1); found.y1 = Math.max(found.y1, y + 1);
      for (const [nx, ny] of [[x - 1, y], [x + 1, y], [x, y - 1], [x, y + 1]]) {
        const j = ny * w + nx;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[j]) continue;
        seen[j] = 1;
        if (match(image.at(x0 + nx, y0 + ny))) stack.push(j);
      }
    }
    if (!best || found.n > best.n) best = found;
  }
  if (!best || best.n < enough) return null;
  return {
    x0: (x0 + best.x0) / DPR, y0: (y0 + best.y0) / DPR, x1: (x0 + best.x1) / DPR, y1: (y0 + best.y1) / DPR,
    h: (best.y1 - best.y0) / DPR, n: best.n,
  };
}

// The box of every matching pixel inside a region.
function box(image, match, region) {
  let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
  for (let y = Math.floor(region.y0 * DPR); y < region.y1 * DPR; y++)
    for (let x = Math.floor(region.x0 * DPR); x < region.x1 * DPR; x++)
      if (match(image.at(x, y))) {
        x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x + 1); y1 = Math.max(y1, y + 1);
      }
  return x1 < 0 ? null : { x0: x0 / DPR, y0: y0 / DPR, x1: x1 / DPR, y1: y1 / DPR, h: (y1 - y0) / DPR };
}

const fmt = (b) => (b ? `${b.x0.toFixed(0)},${b.y0.toFixed(0)}..${b.x1.toFixed(0)},${b.y1.toFixed(0)}` : 'none');

async function measure(screen) {
  const context = await browser.newContext({
    viewport: { width: screen.width, height: screen.height }, deviceScaleFactor: DPR, isMobile: true, hasTouch: true,
  });
  const problems = [];
  try {
    const insets = screen.insets || {};
    await context.addInitScript((i) => {
      document.addEventListener('DOMContentLoaded', () => {
        for (const side of ['top', 'right', 'bottom', 'left'])
          if (i[side]) document.documentElement.style.setProperty('--twinhand-inset-' + side, i[side] + 'px');
      });
    }, insets);
    const page = await s.openGame(context, server.url, problems);
    const safe = {
      x0: insets.left || 0, y0: insets.top || 0,
      x1: screen.width - (insets.right || 0), y1: screen.height - (insets.bottom || 0),
    };
    const start = await s.pixels(page);
    if (shots) await page.screenshot({ path: `${shots}/start-${screen.width}x${screen.height}.png` });
    // The play button in the lower half, its label inside it, the coin icon at the top.
    const whole = { x0: 0, y0: 0, x1: screen.width, y1: screen.height };
    const button = blob(start, playGreen, { ...whole, y0: screen.height / 2 });
    // The label's cap height from its middle letters: the button's box can also hold what lies
    // beside its rounded corners (a kerb's white stripe, sideways).
    const middle = button && { x0: button.x0 + 0.3 * (button.x1 - button.x0), x1: button.x0 + 0.7 * (button.x1 - button.x0),
      y0: button.y0 + 0.05 * button.h, y1: button.y1 - 0.05 * button.h };
    const label = button && box(start, white, middle);
    const coin = blob(start, gold, { ...whole, y1: screen.height / 4 });
    if (!button || !label || !coin) throw new Error(`start screen: play button ${fmt(button)}, label ${fmt(label)}, coin ${fmt(coin)}`);
    // The hands waiting on the start screen (below the tutorial's pointing hand).
    const waiting = blob(start, skin, { ...whole, y0: screen.height * 0.6 });
    const finger = await s.touch(page);
    await finger.tap((button.x0 + button.x1) / 2, (button.y0 + button.y1) / 2);
    await page.waitForTimeout(2000);
    if (shots) await page.screenshot({ path: `${shots}/play-${screen.width}x${screen.height}.png` });
    // The larger of the two hands, at its tallest over a few frames (they sway).
    let hands = null;
    for (let i = 0; i < 3; i++) {
      const seen = blob(await s.pixels(page), skin, { x0: 0, y0: screen.height * 0.3, x1: screen.width, y1: screen.height });
      if (seen && (!hands || seen.h > hands.h)) hands = seen;
      await page.waitForTimeout(150);
    }
    if (!hands) throw new Error('no hands in play');
    if (problems.length) throw new Error(problems.join('; '));
    return { safe, button, label, coin, hands, waiting, handsAt: (hands.y0 + hands.y1) / 2 / screen.height };
  } finally {
    await context.close();
  }
}

function inside(b, safe) {
  return b.x0 >= safe.x0 - 0.5 && b.y0 >= safe.y0 - 0.5 && b.x1 <= safe.x1 + 0.5 && b.y1 <= safe.y1 + 0.5;
}

const reference = await measure(REFERENCE);
console.log(`# ${REFERENCE.name}: play label ${reference.label.h} px high, hands at ${reference.handsAt.toFixed(2)} ` +
  `of the height, ${reference.hands.h} px high`);
for (const phone of PHONES) {
  const name = phone.name;
  try {
    const m = await measure(phone);
    const problems = [];
    // As large as a 9:16 screen as wide on a portrait phone; sideways, at least as large as the
    // 9:16 reference (its smallest lines about 10 px), where a 9:16 frame of that height gave 6.
    const sideways = phone.width > phone.height;
    const scale = sideways ? 1 : phone.width / REFERENCE.width;
    const wanted = reference.label.h * scale;
    console.log(`# ${name}: play label ${m.label.h} px high (9:16 figure ${wanted.toFixed(1)}), button ${fmt(m.button)}, ` +
      `coin ${fmt(m.coin)}, hands at ${m.handsAt.toFixed(2)} of the height, ${m.hands.h} px high ` +
      `(${m.waiting ? m.waiting.h : 0} on the start screen)`);
    if (m.label.h < wanted - 1) problems.push(`the play label is ${m.label.h} px high, a 9:16 screen shows ${wanted.toFixed(1)}`);
    if (!inside(m.button, m.safe)) problems.push(`the play button ${fmt(m.button)} is outside the safe area ${fmt(m.safe)}`);
    if (!inside(m.coin, m.safe)) problems.push(`the coin counter ${fmt(m.coin)} is outside the safe area ${fmt(m.safe)}`);
    if (m.handsAt < reference.handsAt - 0.02) problems.push(`the hands sit at ${m.handsAt.toFixed(2)} of the height, higher than on 9:16`);
    // Held sideways, the hands (and all the game) are larger than in a 9:16 frame of that height.
    if (sideways && m.hands.h < 1.3 * reference.hands.h * (phone.height / REFERENCE.height))
      problems.push(`the hands are ${m.hands.h} px high, hardly larger than in a 9:16 frame`);
    // Sideways the start screen's cards and buttons sit beside the road: the hands show whole.
    if (sideways && (!m.waiting || m.waiting.h < 0.7 * m.hands.h))
      problems.push(`on the start screen the hands show ${m.waiting ? m.waiting.h : 0} px high (${m.hands.h} in play): covered`);
    if (problems.length) throw new Error(problems.join('; '));
    console.log('ok - ' + name);
  } catch (e) {
    failures.push(name);
    console.log('FAIL - ' + name + ': ' + (e && e.message ? e.message : e));
  }
}

await browser.close();
await server.close();
console.log(failures.length ? `${failures.length} failed: ${failures.join(', ')}` : 'all passed');
process.exit(failures.length);
