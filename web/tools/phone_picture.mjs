// Makes docs/phone.png, the README's picture of the game in a phone-sized browser: the bot plays
// level 1 in a 412 x 915 page and the picture is taken mid-level.
// usage (after scripts/web): TWINHAND_PLAYWRIGHT=... node web/tools/phone_picture.mjs build-web/site docs/phone.png
import * as s from '../../tests/web/support.mjs';

const [site, out] = process.argv.slice(2);
const server = await s.serve(site);
const browser = await s.launch();
const context = await browser.newContext({ ...s.PHONE, deviceScaleFactor: 1.5 });
const page = await context.newPage();
await page.goto(server.url + '?autoplay&seed=1');
await s.waitRunning(page);
await page.waitForTimeout(Number(process.env.TWINHAND_PICTURE_AT || 14000));
await page.screenshot({ path: out });
await browser.close();
server.close();
