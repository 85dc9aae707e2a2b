// How fast the browser build draws a level in headless Chromium with
// software WebGL, at the four screens it is played on: the page's animation
// frames per second, which the game's frames follow, while level 1's proof
// run plays it. The game picks how many pixels it draws (its dynamic
// resolution); each screen is given time to settle on a size first, then
// measured. A screen below MIN_FPS is measured again, up to three times in
// all, so that one stall of a busy machine (a collection, another process)
// does not fail a screen that holds its rate; a screen slow every time fails.
// Prints one line per screen with the frame rate and the canvas size.
//   node level_fps.mjs [seconds] [--min=FPS]

import {
  openGame, serveSite, SITE, sleep, startBrowser, waitForLine, waitForPlay,
} from './web_game.mjs';

const seconds = Number(process.argv.find((a) => /^\d+(\.\d+)?$/.test(a))) || 5;
const minFps = Number((process.argv.find((a) => a.startsWith('--min=')) || '--min=55').slice(6));

// The screens: a desktop window, a phone and a tablet held sideways (touch,
// their own pixel densities) and a television (remote keys, TV mode).
const SCREENS = [
  { name: 'desktop', query: '', viewport: { width: 1280, height: 720 } },
  {
    name: 'phone', query: '',
    viewport: { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true },
  },
  {
    name: 'tablet', query: '',
    viewport: { width: 1180, height: 820, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true },
  },
  { name: 'TV', query: '&tv=1', viewport: { width: 1920, height: 1080 } },
];

// The canvas's size once it has held for `still` seconds (at most `limit`).
async function settledCanvas(page, { still = 3, limit = 25 } = {}) {
  const size = () => page.evaluate(() => {
    const c = document.getElementById('canvas');
    return `${c.width}x${c.height}`;
  });
  const until = Date.now() + limit * 1000;
  let last = await size();
  let since = Date.now();
  while (Date.now() < until && Date.now() - since < still * 1000) {
    await sleep(250);
    const now = await size();
    if (now !== last) {
      last = now;
      since = Date.now();
    }
  }
  return last;
}

async function framesPerSecond(page, span) {
  return page.evaluate((s) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const count = (now) => {
      frames++;
      if (now - start < s * 1000) {
        requestAnimationFrame(count);
      } else {
        resolve((frames - 1) / ((now - start) / 1000));
      }
    };
    requestAnimationFrame(count);
  }), span);
}

const server = await serveSite(SITE);
const chromium = await startBrowser();
const results = [];
try {
  for (const screen of SCREENS) {
    const watch = await openGame(chromium.browser, `${server.url}?replay=1${screen.query}`,
      { viewport: screen.viewport });
    await waitForPlay(watch.page);
    await watch.page.click('#play');
    await waitForLine(watch, /\[velmora info\] (non-)?personali[sz]ed/);
    const canvas = await settledCanvas(watch.page);
    const tries = [];
    while (tries.length < 3 && (tries.length === 0 || Math.max(...tries) < minFps)) {
      tries.push(await framesPerSecond(watch.page, seconds));
    }
    const fps = Math.max(...tries);
    const steps = watch.lines.filter((l) => /drawing the game/.test(l)).map((l) => l.replace(/^.*drawing the game /, ''));
    results.push({ screen: screen.name, fps, canvas, errors: watch.errors });
    console.log(`${screen.name.padEnd(8)} ${screen.viewport.width}x${screen.viewport.height}` +
      `${screen.viewport.deviceScaleFactor ? ' at ' + screen.viewport.deviceScaleFactor + 'x' : ''}: ` +
      `${fps.toFixed(1)} frames per second, canvas ${canvas}` +
      (tries.length > 1 ? ` (measured ${tries.map((f) => f.toFixed(1)).join(', ')})` : '') +
      (steps.length ? ` (steps: ${steps.map((s) => s.split(' ')[0]).join(', ')})` : ''));
    await watch.page.close();
  }
} finally {
  await chromium.close();
  await server.close();
}
const slow = results.filter((r) => r.fps < minFps);
const failed = results.filter((r) => r.errors.length > 0);
for (const r of failed) {
  console.log(`${r.screen}: console errors: ${r.errors.join('; ')}`);
}
if (slow.length > 0) {
  console.log(`below ${minFps} frames per second: ${slow.map((r) => r.screen).join(', ')}`);
}
if (slow.length > 0 || failed.length > 0) {
  process.exitCode = 1;
}
