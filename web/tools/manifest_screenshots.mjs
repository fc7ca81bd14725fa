// Makes the web app manifest's screenshots (web/site/screenshots/): the start screen and the bot
// mid-level, in a 412 x 915 phone page, as JPEG (the install dialog shows them; players who only
// play never download them).
// usage (after scripts/web): TWINHAND_PLAYWRIGHT=... node web/tools/manifest_screenshots.mjs build-web/site web/site/screenshots
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import * as s from '../../tests/web/support.mjs';

const [site, out] = process.argv.slice(2);
mkdirSync(out, { recursive: true });
const server = await s.serve(site);
const browser = await s.launch();
for (const [name, address, seconds] of [['start.jpg', '', 1], ['level.jpg', '?autoplay&seed=1', 14]]) {
  const context = await browser.newContext({ ...s.PHONE, deviceScaleFactor: 1 });
  const page = await context.newPage();
  await page.goto(server.url + address);
  await s.waitRunning(page);
  await page.waitForTimeout(seconds * 1000);
  await page.screenshot({ path: join(out, name), type: 'jpeg', quality: 80 });
  await context.close();
}
await browser.close();
await server.close();
