// The browser build in headless Chromium, as a player meets it: the page
// loads cleanly, the consent screen is drawn, taps and keys lead to the
// first level, progress written in one visit is read in the next, and a
// phone's touch screen plays it. Run by `make test-web` after `make web`.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { KnownDevices } from 'puppeteer-core';

import {
  canvasPixels, clickAt, near, openGame, pressKey, serveSite, shot, sleep, startBrowser, tapAt,
  waitForColours, waitForLine, waitForPlay,
} from './web_game.mjs';

const site = process.env.VELMORA_WEB_SITE ||
  join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'build', 'web');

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
const MENU_NEW_GAME = { x: 640, y: 234 };
const MENU_SHOWN = { x: 500, y: 240, colour: [255, 126, 182] };  // "New game", where consent has its panel
const MENU_OPTIONS = { x: 640, y: 414 };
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
const JUMP_ARROW = { points: [[1180, 640], [1170, 625], [1190, 625], [1180, 655]], colour: [249, 247, 251] };
const HUD_CANDY = { x: 48, y: 38, colour: [255, 140, 198] };

// Lines the game writes to its log (the page shows them on the console).
const NO_OPTIONS_YET = /no options file yet/;
const LEVEL_STARTED = /\[velmora info\] (non-)?personali[sz]ed/;

let server;
let chromium;

before(async () => {
  server = await serveSite(site);
  chromium = await startBrowser();
});

after(async () => {
  await chromium?.close();
  await server?.close();
});

async function play(watch) {
  await waitForPlay(watch.page);
  await watch.page.click('#play');
}

async function consentIsDrawn(page) {
  await waitForColours(page, Object.values(CONSENT));
}

async function menuIsDrawn(page) {
  await waitForColours(page, [MENU_SHOWN]);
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
    const watch = await openGame(chromium.browser, server.url);
    await waitForPlay(watch.page);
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
    const watch = await openGame(chromium.browser, server.url);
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
    const first = await openGame(chromium.browser, server.url);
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
    const watch = await openGame(chromium.browser, `${server.url}?level=3`);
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
      const watch = await openGame(chromium.browser, `${server.url}?replay=13${query}`);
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
    const watch = await openGame(chromium.browser, server.url);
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

  test('a phone plays it by touch: the page fills the landscape screen and taps reach level 1', async () => {
    const phone = KnownDevices['Pixel 5 landscape'];
    const watch = await openGame(chromium.browser, server.url, { device: phone });
    await waitForPlay(watch.page);
    const playButton = await watch.page.$('#play');
    const box = await playButton.boundingBox();
    await watch.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await consentIsDrawn(watch.page);
    await shot(watch.page, 'phone-consent');
    await tapAt(watch.page, CONSENT_NO.x, CONSENT_NO.y);
    await menuIsDrawn(watch.page);
    await shot(watch.page, 'phone-menu');
    // A drag on the canvas moves nothing on the page.
    await watch.page.touchscreen.touchStart(300, 200);
    await watch.page.touchscreen.touchMove(300, 20);
    await watch.page.touchscreen.touchEnd();
    const moved = await watch.page.evaluate(() => ({ x: scrollX, y: scrollY, zoom: visualViewport.scale }));
    assert.deepEqual(moved, { x: 0, y: 0, zoom: 1 });
    const before = watch.lines.length;
    await tapAt(watch.page, MENU_NEW_GAME.x, MENU_NEW_GAME.y);
    await waitForLine(watch, LEVEL_STARTED, { from: before });
    await sleep(1000);
    await shot(watch.page, 'phone-level1');
    assert.deepEqual(watch.errors, []);
    await watch.page.close();
  });
});
