// The browser build in headless Chromium, as a player meets it: the page
// loads cleanly behind its loading bar, the consent screen is drawn, taps
// and keys lead to the first level, progress written in one visit is read in
// the next, a phone's and a tablet's touch screens play it (a cancelled touch
// lets go, turning the phone upright pauses, buttons answer a fingertip
// around them), and `make serve-web` sends the files compressed. Run by
// `make test-web` after `make web`.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

import {
  canvasPixels, clickAt, near, openGame, pagePoint, pressKey, serveAndBrowse, shot, sleep, tapAt,
  waitForColours, waitForLine, waitForPlay,
} from './web_game.mjs';

// Points of the reference canvas (1280x720, origin top left) and what they show.
// The two answers look alike, side by side under the privacy-policy button,
// out at the sides of the panel.
const CONSENT = {
  sky: { x: 640, y: 20, colour: [143, 206, 250] },
  panel: { x: 640, y: 470, colour: [88, 65, 123] },
  yes: { x: 350, y: 497, colour: [115, 195, 182] },
  no: { x: 930, y: 497, colour: [115, 195, 182] },
};
const CONSENT_NO = { x: 930, y: 520 };
// The browser's menu has no Quit: six buttons, 60 apart, the first at 264.
const MENU_NEW_GAME = { x: 640, y: 264 };
const MENU_SHOWN = { x: 500, y: 264, colour: [255, 126, 182] };  // "New game", where consent has its panel
const MENU_OPTIONS = { x: 640, y: 444 };
const OPTIONS_EFFECTS_TOGGLE = { x: 710, y: 280 };
const OPTIONS_BACK = { x: 640, y: 500 };

// A running level's pause button, the pause panel, and the on-screen jump arrow.
const HUD_PAUSE_BAR = { x: 1193, y: 110, colour: [255, 255, 255] };
const PAUSED = [
  { x: 520, y: 310, colour: [255, 126, 182] },  // Resume
  { x: 520, y: 390, colour: [115, 195, 182] },  // Restart
  { x: 640, y: 535, colour: [89, 63, 122] },    // the panel
];
// Points inside the jump arrow's stem: all of them take its colour only where
// the arrow is drawn, whatever pale ground may lie behind one of them.
// Well inside its edges, whose shading moves a little with the pixels the game draws at.
const JUMP_ARROW = { points: [[1180, 640], [1173, 625], [1186, 625], [1180, 655]], colour: [249, 247, 251] };
const HUD_CANDY = { x: 48, y: 38, colour: [255, 140, 198] };

// The on-screen slide arrow: points inside its stem, which a held button tints.
const SLIDE_ARROW = { centre: { x: 100, y: 610 }, points: [[100, 580], [92, 592], [108, 592], [100, 566]] };
const PRESSED = [248, 197, 125];
// A tip page's Skip button, which starts the run.
const TIP_SKIP = { x: 855, y: 490 };

// Screens held sideways, and a phone held upright.
const PHONE = { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true };
const PHONE_UPRIGHT = { ...PHONE, width: 412, height: 915, isLandscape: false };
const TABLET = { width: 1180, height: 820, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };

// The phone's menu (915x412: a canvas pixel is 412/720 CSS pixels) is laid
// out for a finger: its buttons 79 canvas pixels apart, each answering over
// 77 (44 CSS pixels). "Levels" is drawn from y 239.5 to 289.5.
const PHONE_MENU_LEVELS_DRAWN_TOP = 239.5;
const PHONE_MENU_NEW_GAME = { x: 640, y: 186 };
const PHONE_MENU_SHOWN = { x: 500, y: 186, colour: MENU_SHOWN.colour };
// The first level button, once the levels panel shows.
const PHONE_LEVEL_ONE = { x: 395, y: 270, colour: [115, 195, 182] };

// Lines the game writes to its log (the page shows them on the console).
const NO_OPTIONS_YET = /no options file yet/;
const LEVEL_STARTED = /\[velmora info\] (non-)?personali[sz]ed/;

const game = serveAndBrowse();

async function play(watch) {
  await waitForPlay(watch.page);
  await watch.page.click('#play');
}

async function tapPlay(page) {
  await waitForPlay(page);
  const box = await (await page.$('#play')).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// A level opened with ?level=N on a touch screen, its tips skipped by a tap,
// running with its interface shown.
async function runLevelByTouch(viewport, level) {
  const watch = await openGame(game.chromium.browser, `${game.server.url}?level=${level}`, { viewport });
  await tapPlay(watch.page);
  await waitForLine(watch, LEVEL_STARTED);
  await sleep(1500);
  await tapAt(watch.page, TIP_SKIP.x, TIP_SKIP.y);
  await waitForColours(watch.page, [HUD_PAUSE_BAR], { timeout: 20000 });
  return watch;
}

function slideArrowIs(pixels, colour) {
  return SLIDE_ARROW.points.every(([x, y]) => near(pixels.at(x, y), colour, 10));
}

// One request as a browser sends it, and its whole answer.
function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    const { hostname, port } = new URL(url);
    const path = url.slice(url.indexOf('/', 'http://'.length));
    const asked = request({ hostname, port, path, headers }, (answer) => {
      const parts = [];
      answer.on('data', (part) => parts.push(part));
      answer.on('end', () => resolve({ status: answer.statusCode, headers: answer.headers, body: Buffer.concat(parts) }));
    });
    asked.on('error', reject);
    asked.end();
  });
}

async function consentIsDrawn(page) {
  await waitForColours(page, Object.values(CONSENT));
}

async function menuIsDrawn(page, newGame = MENU_SHOWN) {
  await waitForColours(page, [newGame]);
  await sleep(300);  // the menu's panel has settled
}

// The page as the browser sees it when the player switches away and back.
async function hideAndShowPage(page) {
  for (const state of ['hidden', 'visible']) {
    await page.evaluate((s) => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => s });
      document.dispatchEvent(new Event('visibilitychange'));
    }, state);
  }
}

describe('the browser build', () => {
  test('the page loads with no console error, behind a Play splash and without emscripten\'s own page', async () => {
    // Every width the loading bar takes, from the first.
    const beforeLoad = (page) => page.evaluateOnNewDocument(() => {
      window.barWidths = [];
      new MutationObserver(() => {
        const bar = document.querySelector('#loading div');
        if (bar && bar.style.width && bar.style.width !== window.barWidths.at(-1)) {
          window.barWidths.push(bar.style.width);
        }
      }).observe(document, { subtree: true, attributes: true, attributeFilter: ['style'] });
    });
    const watch = await openGame(game.chromium.browser, game.server.url, { beforeLoad });
    await waitForPlay(watch.page);
    const bar = await watch.page.evaluate(() => ({
      widths: window.barWidths, hidden: document.getElementById('loading').hidden,
    }));
    assert.equal(bar.widths.at(-1), '100%', `the bar fills over the whole download: ${bar.widths}`);
    assert.ok(bar.widths.length >= 3, `the bar moves as the files come: ${bar.widths}`);
    assert.ok(bar.hidden, 'the bar goes once the game is ready');
    const page = await watch.page.evaluate(() => ({
      splash: !document.getElementById('splash').hidden,
      title: document.title,
      controls: document.querySelectorAll('input[type=checkbox]').length,
      scrollable: document.scrollingElement.scrollHeight > innerHeight,
    }));
    assert.deepEqual(page, { splash: true, title: 'Velmora Run', controls: 0, scrollable: false });
    await play(watch);
    await consentIsDrawn(watch.page);
    assert.deepEqual(watch.errors, []);
    await watch.page.close();
  });

  test('a tap answers the consent screen and keys start level 1 from the main menu', async () => {
    const watch = await openGame(game.chromium.browser, game.server.url);
    await play(watch);
    await consentIsDrawn(watch.page);
    await clickAt(watch.page, CONSENT_NO.x, CONSENT_NO.y);
    // The menu replaces the consent panel half a second later.
    await menuIsDrawn(watch.page);
    const before = watch.lines.length;
    await pressKey(watch.page, 'Enter');  // "New game" has the focus
    await waitForLine(watch, LEVEL_STARTED, { from: before });
    await sleep(1000);
    await shot(watch.page, 'desktop-level1');
    assert.deepEqual(watch.errors, []);
    await watch.page.close();
  });

  test('options changed in one visit are read back in the next (IndexedDB)', async () => {
    const first = await openGame(game.chromium.browser, game.server.url);
    await play(first);
    await consentIsDrawn(first.page);
    assert.ok(first.lines.some((l) => NO_OPTIONS_YET.test(l)), 'a new browser profile starts with no options');
    await clickAt(first.page, CONSENT_NO.x, CONSENT_NO.y);
    await menuIsDrawn(first.page);
    await clickAt(first.page, MENU_OPTIONS.x, MENU_OPTIONS.y);
    await sleep(500);
    await clickAt(first.page, OPTIONS_EFFECTS_TOGGLE.x, OPTIONS_EFFECTS_TOGGLE.y);
    await sleep(300);
    await clickAt(first.page, OPTIONS_BACK.x, OPTIONS_BACK.y);
    // The page writes the data folder back to IndexedDB after the save.
    await first.page.waitForFunction(async () => {
      const names = (await indexedDB.databases()).map((d) => d.name);
      return names.some((n) => n && n.includes('velmora-data'));
    }, { timeout: 10000 });
    await sleep(1000);
    assert.deepEqual(first.errors, []);

    await first.page.reload({ waitUntil: 'load' });
    first.lines.length = 0;
    await play(first);
    await consentIsDrawn(first.page);
    assert.ok(!first.lines.some((l) => NO_OPTIONS_YET.test(l)),
      'after a reload the game reads the options it saved:\n' + first.lines.join('\n'));
    assert.deepEqual(first.errors, []);
    await first.page.close();
  });

  test('a running level pauses when the page is hidden', async () => {
    const watch = await openGame(game.chromium.browser, `${game.server.url}?level=3`);
    await play(watch);
    await waitForLine(watch, LEVEL_STARTED);
    // The level's tip pages go with Enter; then the level runs with its interface.
    let running = false;
    for (let i = 0; i < 10 && !running; i++) {
      await pressKey(watch.page, 'Enter');
      running = near((await canvasPixels(watch.page)).at(HUD_PAUSE_BAR.x, HUD_PAUSE_BAR.y), HUD_PAUSE_BAR.colour, 8);
    }
    assert.ok(running, 'the level never ran');
    await hideAndShowPage(watch.page);
    await waitForColours(watch.page, PAUSED, { timeout: 5000 });
    assert.deepEqual(watch.errors, []);
    await watch.page.close();
  });

  test('TV mode (?tv=1) hides the on-screen controls', async () => {
    const arrowShown = async (query) => {
      // The stored proof run of a level in the dark caves plays it without
      // anyone touching it.
      const watch = await openGame(game.chromium.browser, `${game.server.url}?replay=13${query}`);
      await play(watch);
      await waitForLine(watch, LEVEL_STARTED);
      // Past the tip page the replay closes, however slowly the machine draws.
      await waitForColours(watch.page, [HUD_CANDY], { timeout: 90000 });
      await sleep(300);
      const pixels = await canvasPixels(watch.page);
      const shown = JUMP_ARROW.points.every(([x, y]) => near(pixels.at(x, y), JUMP_ARROW.colour, 8));
      assert.deepEqual(watch.errors, []);
      await watch.page.close();
      return shown;
    };
    assert.ok(await arrowShown(''), 'the jump arrow is drawn');
    assert.ok(!(await arrowShown('&tv=1')), 'no jump arrow on a TV');
  });

  test('after one visit the game starts with no network (service worker)', async () => {
    const watch = await openGame(game.chromium.browser, game.server.url);
    await waitForPlay(watch.page);
    await watch.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      // The copy is complete once the worker controls the page.
      while (!navigator.serviceWorker.controller) {
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    });
    await watch.page.setOfflineMode(true);
    try {
      await watch.page.reload({ waitUntil: 'load' });
      await play(watch);
      await consentIsDrawn(watch.page);
    } finally {
      await watch.page.setOfflineMode(false);
    }
    assert.deepEqual(watch.errors, []);
    await watch.page.close();
  });

  // The phone's menu is laid out for a finger; the tablet's has room enough as it is.
  const touchScreens = [
    { name: 'phone', viewport: PHONE, newGame: PHONE_MENU_NEW_GAME, menuShown: PHONE_MENU_SHOWN },
    { name: 'tablet', viewport: TABLET, newGame: MENU_NEW_GAME, menuShown: MENU_SHOWN },
  ];
  for (const { name, viewport, newGame, menuShown } of touchScreens) {
    test(`a ${name} plays it by touch: the page fills the landscape screen and taps reach level 1`, async () => {
      const watch = await openGame(game.chromium.browser, game.server.url, { viewport });
      await tapPlay(watch.page);
      await consentIsDrawn(watch.page);
      await shot(watch.page, `${name}-consent`);
      await tapAt(watch.page, CONSENT_NO.x, CONSENT_NO.y);
      await menuIsDrawn(watch.page, menuShown);
      await shot(watch.page, `${name}-menu`);
      // A drag on the canvas moves nothing on the page.
      await watch.page.touchscreen.touchStart(300, 200);
      await watch.page.touchscreen.touchMove(300, 20);
      await watch.page.touchscreen.touchEnd();
      const moved = await watch.page.evaluate(() => ({ x: scrollX, y: scrollY, zoom: visualViewport.scale }));
      assert.deepEqual(moved, { x: 0, y: 0, zoom: 1 });
      const before = watch.lines.length;
      await tapAt(watch.page, newGame.x, newGame.y);
      await waitForLine(watch, LEVEL_STARTED, { from: before });
      await sleep(1000);
      await shot(watch.page, `${name}-level1`);
      // No console error, not even the browser's word on a touch it could not cancel.
      assert.deepEqual(watch.errors, []);
      await watch.page.close();
    });
  }

  // A system gesture takes a touch over with touchcancel: what the finger
  // held lets go, and what it was on is not clicked (the browser's own
  // lifting of the finger comes after, too late to click).
  test('a cancelled touch clicks nothing and lets go of the slide arrow', async () => {
    const watch = await openGame(game.chromium.browser, `${game.server.url}?level=1`, { viewport: PHONE });
    await tapPlay(watch.page);
    await waitForLine(watch, LEVEL_STARTED);
    await sleep(1500);
    const cdp = await watch.page.createCDPSession();
    const holdAndCancel = async (at) => {
      const { x, y } = await pagePoint(watch.page, at.x, at.y);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
      await sleep(250);
      const held = await canvasPixels(watch.page);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
      return held;
    };
    await holdAndCancel(TIP_SKIP);
    await sleep(2500);
    assert.ok(!near((await canvasPixels(watch.page)).at(HUD_PAUSE_BAR.x, HUD_PAUSE_BAR.y), HUD_PAUSE_BAR.colour, 8),
      'the cancelled touch on Skip did not start the run');
    await tapAt(watch.page, TIP_SKIP.x, TIP_SKIP.y);
    await waitForColours(watch.page, [HUD_PAUSE_BAR], { timeout: 20000 });
    await sleep(300);
    const held = await holdAndCancel(SLIDE_ARROW.centre);
    assert.ok(slideArrowIs(held, PRESSED), 'a finger holds the slide arrow');
    await sleep(250);
    await shot(watch.page, 'phone-touch-cancelled');
    assert.ok(!slideArrowIs(await canvasPixels(watch.page), PRESSED), 'the cancelled touch let go of the slide arrow');
    assert.deepEqual(watch.errors, []);
    await watch.page.close();
  });

  test('turning the phone upright mid-level pauses the run under the turn cover', async () => {
    const watch = await runLevelByTouch(PHONE, 3);
    await watch.page.setViewport(PHONE_UPRIGHT);
    await sleep(500);
    const cover = await watch.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
    assert.equal(cover, 'flex', 'the page asks to be turned');
    await shot(watch.page, 'phone-upright');
    await sleep(1500);
    await watch.page.setViewport(PHONE);
    // Turned back, the run waits in its pause menu.
    await waitForColours(watch.page, PAUSED, { timeout: 5000 });
    await shot(watch.page, 'phone-turned-back');
    assert.deepEqual(watch.errors, []);
    await watch.page.close();
  });

  test('on a phone a tap just off a drawn menu button still presses it: a fingertip of room', async () => {
    const watch = await openGame(game.chromium.browser, game.server.url, { viewport: PHONE });
    await tapPlay(watch.page);
    await consentIsDrawn(watch.page);
    await tapAt(watch.page, CONSENT_NO.x, CONSENT_NO.y);
    await menuIsDrawn(watch.page, PHONE_MENU_SHOWN);
    // 6 CSS pixels above what "Levels" draws: nearer to it than to "Shop" above.
    await tapAt(watch.page, 640, PHONE_MENU_LEVELS_DRAWN_TOP - (6 * 720) / 412);
    await waitForColours(watch.page, [PHONE_LEVEL_ONE], { timeout: 5000 });
    await shot(watch.page, 'phone-levels');
    assert.deepEqual(watch.errors, []);
    await watch.page.close();
  });

  test('make serve-web sends the compressed copies the browser accepts, and nothing outside the site', async () => {
    for (const file of ['index.html', 'velmora.js', 'velmora.wasm', 'velmora.data']) {
      const plain = await get(game.server.url + file, { 'Accept-Encoding': 'identity' });
      assert.equal(plain.status, 200, file);
      assert.equal(plain.headers['content-encoding'], undefined, file);
      const gzip = await get(game.server.url + file, { 'Accept-Encoding': 'gzip, deflate' });
      assert.equal(gzip.headers['content-encoding'], 'gzip', file);
      assert.equal(gzip.headers['content-type'], plain.headers['content-type'], file);
      assert.ok(gunzipSync(gzip.body).equals(plain.body), `${file}: the gzip copy is the file`);
      assert.ok(gzip.body.length < plain.body.length * 0.8, `${file}: ${gzip.body.length} of ${plain.body.length} bytes`);
      const brotli = await get(game.server.url + file, { 'Accept-Encoding': 'gzip, deflate, br' });
      assert.equal(brotli.headers['content-encoding'], 'br', file);
      assert.ok(brotliDecompressSync(brotli.body).equals(plain.body), `${file}: the brotli copy is the file`);
      const refused = await get(game.server.url + file, { 'Accept-Encoding': 'br;q=0, gzip' });
      assert.equal(refused.headers['content-encoding'], 'gzip', `${file}: br;q=0 refuses brotli`);
    }
    assert.equal((await get(game.server.url + 'velmora.wasm')).headers['content-type'], 'application/wasm');
    for (const outside of ['../Makefile', '../../Makefile', '%2e%2e/%2e%2e/Makefile', 'assets/../../../README.md',
      '%00', 'icons/', 'no-such-file']) {
      assert.equal((await get(game.server.url + outside)).status, 404, outside);
    }
  });
});
