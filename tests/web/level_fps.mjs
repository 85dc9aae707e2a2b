// How fast the browser build draws level 20 in headless Chromium with
// software WebGL: the page's animation frames per second, which the game's
// frames follow, while the level's proof run plays it. A measurement, not a
// test: it prints one line.
//   node level_fps.mjs [seconds]
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { openGame, serveSite, sleep, startBrowser, waitForLine, waitForPlay } from './web_game.mjs';

const site = process.env.VELMORA_WEB_SITE ||
  join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'build', 'web');
const seconds = Number(process.argv[2]) || 10;

const server = await serveSite(site);
const chromium = await startBrowser();
try {
  const watch = await openGame(chromium.browser, `${server.url}?replay=20`);
  await waitForPlay(watch.page);
  await watch.page.click('#play');
  await waitForLine(watch, /\[velmora info\] (non-)?personali[sz]ed/);
  await sleep(2000);  // past the level's first frames
  const fps = await watch.page.evaluate((span) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const count = (now) => {
      frames++;
      if (now - start < span * 1000) {
        requestAnimationFrame(count);
      } else {
        resolve((frames - 1) / ((now - start) / 1000));
      }
    };
    requestAnimationFrame(count);
  }), seconds);
  console.log(`browser build, level 20, headless Chromium with software WebGL: ${fps.toFixed(1)} frames per second`);
  if (watch.errors.length > 0) {
    console.log('console errors: ' + watch.errors.join('; '));
    process.exitCode = 1;
  }
} finally {
  await chromium.close();
  await server.close();
}
