// What the browser tests share: Debian's Chromium started headless with
// software WebGL, the site served on 127.0.0.1, the game's canvas read as
// pixels, and taps and clicks given in the game's 1280x720 reference
// canvas, whatever the page's size.
import { mkdtemp, rm } from 'node:fs/promises';
import { accessSync, constants } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { decodePng } from './png_pixels.mjs';
import { serveSite } from './static_server.mjs';

export const CANVAS = { width: 1280, height: 720 };

// The browser build's site: $VELMORA_WEB_SITE, else the one `make web` writes.
export const SITE = process.env.VELMORA_WEB_SITE ||
  join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'build', 'web');

// A test file's site served and its browser started before its tests, both
// closed after them: `game.server.url` and `game.chromium.browser` in a test.
// `started(game)` runs once both are up (a hook of the file's own would not
// wait for them: root hooks start at once).
export function serveAndBrowse(started = () => {}) {
  const game = { server: null, chromium: null };
  before(async () => {
    game.server = await serveSite(SITE);
    game.chromium = await startBrowser();
    started(game);
  });
  after(async () => {
    await game.chromium?.close();
    await game.server?.close();
  });
  return game;
}

// The browser: $VELMORA_CHROMIUM, else chromium (or chromium-browser) on the PATH.
export function findChromium() {
  const wanted = process.env.VELMORA_CHROMIUM;
  if (wanted) {
    return wanted;
  }
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error('no chromium found on the PATH (install the Debian package chromium or set VELMORA_CHROMIUM)');
}

export async function startBrowser() {
  const profile = await mkdtemp(join(tmpdir(), 'velmora-chromium-'));
  const args = [
    // Software WebGL: the machines that run the tests have no GPU.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    // No calls home: the test machines reach nothing outside.
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--no-first-run', '--no-default-browser-check',
    // Sound plays without a tap first, and a hidden test page keeps running.
    '--autoplay-policy=no-user-gesture-required', '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows',
  ];
  // Chromium refuses to start as root with its sandbox; nobody else loses it.
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox');
  }
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, userDataDir: profile, args,
  });
  return {
    browser,
    async close() {
      await browser.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

export { serveSite };

// A page of the game with its console watched: `errors` collects console
// errors and uncaught exceptions, `lines` every console line.
// `beforeLoad(page)` runs before the page is opened (scripts to add to it).
export async function openGame(browser, url, { viewport, device, beforeLoad } = {}) {
  const page = await browser.newPage();
  if (beforeLoad) {
    await beforeLoad(page);
  }
  if (device) {
    await page.emulate(device);
  } else {
    await page.setViewport(viewport || { width: 1280, height: 720 });
  }
  const watch = { page, errors: [], lines: [] };
  page.on('console', (message) => {
    watch.lines.push(message.text());
    if (message.type() === 'error') {
      watch.errors.push(message.text());
    }
  });
  page.on('pageerror', (error) => watch.errors.push(String(error)));
  // The browser's own word on the page (an intervention such as a touch it
  // could not cancel, a failed request) comes through its log, not the console.
  const log = await page.createCDPSession();
  log.on('Log.entryAdded', ({ entry }) => {
    watch.lines.push(entry.text);
    if (entry.level === 'error') {
      watch.errors.push(`[${entry.source}] ${entry.text}`);
    }
  });
  await log.send('Log.enable');
  await page.goto(url, { waitUntil: 'load' });
  return watch;
}

export async function waitForPlay(page) {
  await page.waitForSelector('#play:not([disabled])', { timeout: 120000 });
}

// A point of the reference canvas in page pixels: the game fits 1280x720
// into the page and centres it with bars.
export async function pagePoint(page, x, y) {
  const { width, height } = await page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
  const scale = Math.min(width / CANVAS.width, height / CANVAS.height);
  return {
    x: (width - CANVAS.width * scale) / 2 + x * scale,
    y: (height - CANVAS.height * scale) / 2 + y * scale,
    scale,
  };
}

export async function clickAt(page, x, y) {
  const p = await pagePoint(page, x, y);
  await page.mouse.click(p.x, p.y, { delay: 60 });
}

export async function tapAt(page, x, y) {
  const p = await pagePoint(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

export async function pressKey(page, key) {
  await page.keyboard.down(key);
  await sleep(80);
  await page.keyboard.up(key);
  await sleep(120);
}

// The page as pixels; at(x, y) reads a point of the reference canvas.
export async function canvasPixels(page) {
  const image = decodePng(Buffer.from(await page.screenshot({ type: 'png' })));
  const { width, height } = await page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
  const ratio = image.width / width;
  const scale = Math.min(width / CANVAS.width, height / CANVAS.height);
  return {
    at(x, y) {
      return image.at(((width - CANVAS.width * scale) / 2 + x * scale) * ratio,
                      ((height - CANVAS.height * scale) / 2 + y * scale) * ratio);
    },
  };
}

// With $VELMORA_WEB_SHOTS set to a folder, the tests leave their screens there to look at.
export async function shot(page, name) {
  const folder = process.env.VELMORA_WEB_SHOTS;
  if (folder) {
    await page.screenshot({ path: join(folder, `${name}.png`) });
  }
}

export function near(colour, expected, tolerance = 24) {
  return colour.every((c, i) => Math.abs(c - expected[i]) <= tolerance);
}

// Waits until every point shows its colour; returns the last colours seen.
export async function waitForColours(page, points, { timeout = 60000 } = {}) {
  const until = Date.now() + timeout;
  let seen = [];
  while (Date.now() < until) {
    const pixels = await canvasPixels(page);
    seen = points.map(({ x, y }) => pixels.at(x, y));
    if (points.every(({ colour }, i) => near(seen[i], colour))) {
      return seen;
    }
    await sleep(250);
  }
  throw new Error('the screen never showed the expected colours: ' +
    points.map((p, i) => `(${p.x},${p.y}) wanted ${p.colour} saw ${seen[i]}`).join('; '));
}

export async function waitForLine(watch, pattern, { timeout = 60000, from = 0 } = {}) {
  const until = Date.now() + timeout;
  while (Date.now() < until) {
    if (watch.lines.slice(from).some((line) => pattern.test(line))) {
      return;
    }
    await sleep(100);
  }
  throw new Error(`no console line matched ${pattern}; the last lines were:\n` + watch.lines.slice(-10).join('\n'));
}

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}
