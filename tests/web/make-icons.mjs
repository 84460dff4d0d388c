// Draws the home-screen icons web/icon-192.png and web/icon-512.png from the game's own
// pictures (the evening sky of the play screen and the swordsman), in the test browser.
//   node tests/web/make-icons.mjs
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { launch } from './lib/browser.mjs';
import { REPO } from './lib/game.mjs';

const picture = async (name) =>
  'data:image/svg+xml;base64,' + (await readFile(join(REPO, 'assets/pictures', name + '.svg'))).toString('base64');

const sky = await picture('background_play');
const swordsman = await picture('player_idle');
const browser = await launch();
try {
  for (const size of [192, 512]) {
    const page = await browser.newPage({ viewport: { width: size, height: size } });
    // The sky's upper two thirds behind the swordsman; the picture fills the square to its
    // edges so launchers may cut it to any mask shape.
    await page.setContent(`<body style="margin:0">
      <div id="icon" style="width:${size}px;height:${size}px;position:relative;overflow:hidden;
        background:url(${sky}) center 55% / cover no-repeat">
        <img src="${swordsman}" style="position:absolute;left:10%;top:8%;width:80%;height:80%">
      </div></body>`);
    await page.locator('#icon').screenshot({ path: join(REPO, 'web', `icon-${size}.png`) });
    await page.close();
  }
} finally {
  await browser.close();
}
