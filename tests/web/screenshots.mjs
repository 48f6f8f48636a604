// Pictures of the player for the documents: the start screen and the
// running show with its controls, on a desktop and on a phone held upright.
//   node screenshots.mjs SITE_DIR OUT_DIR
import {mkdirSync, writeFileSync} from 'node:fs';
import {join, resolve} from 'node:path';

import {serve} from '../../web/serve.mjs';
import {findChromium, launch} from './browser.mjs';

const [site, out] = process.argv.slice(2).map((a) => resolve(a));
mkdirSync(out, {recursive: true});
const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launch(findChromium());
try {
  for (const [name, width, height, touch] of [['desktop', 1920, 1080, false], ['phone', 390, 844, true]]) {
    const page = await browser.newPage(width, height, {touch});
    await page.goto(`${url}`);
    await page.waitFor("demoPage.state == 'ready' && demoPage.site", 20, 'the page ready');
    await new Promise((done) => setTimeout(done, 300));
    writeFileSync(join(out, `${name}-start.png`), await page.screenshot());
    await page.goto(`${url}?autostart=1&audio=0#t=0:12`);
    await page.waitFor('demoPage.step() == 3 && demoPage.refresh() >= 1000', 20, 'the boat on water');
    if (touch) await page.click(width / 2, 150, true);
    else {
      // Over the mark of step 6, so that its tooltip shows.
      const at = await page.evaluate(`(() => { const r = document.querySelector('.mark[data-step="6"]')
        .getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
      await page.moveMouse(at[0], at[1]);
    }
    await new Promise((done) => setTimeout(done, 400));
    writeFileSync(join(out, `${name}.png`), await page.screenshot());
  }
} finally {
  await browser.close();
  server.close();
}
