// The first presses of a visit, as a player gives them: real keys (Enter,
// Space, a TV remote's Back) and real taps through the splash, the consent
// screen and the menu. The press that starts the game is the splash's alone,
// no press that has not chosen opens anything, a second tap on an answer
// lands on nothing of the menu that replaces it, and a TV player's Back
// always has a way out. Run by `make test-web` after `make web`.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { KnownDevices } from 'puppeteer-core';

import {
  canvasPixels, near, openGame, pressKey, serveAndBrowse, shot, sleep, tapAt, waitForColours,
  waitForPlay,
} from './web_game.mjs';

// Points of the reference canvas (1280x720, origin top left). A button's face
// is a little darker unless it holds the focus, and the difference is told
// with a tight tolerance.
const TEAL = [115, 195, 182];
const TEAL_LIT = [126, 214, 200];
const CONSENT_PANEL = { x: 640, y: 470, colour: [88, 65, 123] };
const CONSENT_YES = { x: 350, y: 497 };
const CONSENT_NO = { x: 930, y: 497 };
const CONSENT_NO_TAP = { x: 930, y: 520 };
const MENU_NEW_GAME = { x: 500, y: 264, colour: [244, 120, 174] };  // lit or not
// A phone's menu spreads its rows a fingertip apart, from higher up.
const PHONE_MENU_NEW_GAME = { ...MENU_NEW_GAME, y: 186 };
const LEAVE_NO = { x: 430, y: 395 };
const LEAVE_YES = { x: 850, y: 395, colour: [255, 138, 128] };  // lit, after Right

let opened = 0;  // pages the game opened (the privacy policy in a new tab)
const game = serveAndBrowse(({ chromium }) => {
  chromium.browser.on('targetcreated', (target) => {
    if (target.type() === 'page' && target.url() !== 'about:blank') {
      opened++;
    }
  });
});

async function colourAt(page, point) {
  return (await canvasPixels(page)).at(point.x, point.y);
}

async function consentShown(page) {
  await waitForColours(page, [CONSENT_PANEL, { ...CONSENT_YES, colour: TEAL }]);
}

async function menuShown(page) {
  await waitForColours(page, [MENU_NEW_GAME], { timeout: 10000 });
}

// A TV remote's Back, as a Tizen set sends it: a key of code 10009.
async function remoteBack(page) {
  const cdp = await page.createCDPSession();
  const key = { windowsVirtualKeyCode: 10009, nativeVirtualKeyCode: 10009, key: 'XF86Back', code: '' };
  await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...key });
  await sleep(80);
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
  await cdp.detach();
  await sleep(400);
}

describe('the first presses', () => {
  for (const [name, query, key] of [
    ['Enter on a desktop', '', 'Enter'], ['Space on a desktop', '', 'Space'], ['OK on a TV', '?tv=1', 'Enter'],
  ]) {
    test(`${name} starts the game and answers nothing on the consent screen`, async () => {
      const watch = await openGame(game.chromium.browser, game.server.url + query);
      await waitForPlay(watch.page);
      const before = opened;
      await pressKey(watch.page, key);
      await consentShown(watch.page);
      await sleep(1500);
      assert.equal(opened, before, 'the key that started the game opened a page');
      assert.ok(await watch.page.evaluate(() => document.getElementById('splash').hidden));
      // Still the consent screen, nothing lit: no answer was given for the player.
      assert.ok(near(await colourAt(watch.page, CONSENT_NO), TEAL, 6));
      assert.ok(near(await colourAt(watch.page, CONSENT_YES), TEAL, 6));
      assert.deepEqual(watch.errors, []);
      await watch.page.close();
    });
  }

  test('on the consent screen the first Enter lights an answer, the second gives it', async () => {
    const watch = await openGame(game.chromium.browser, `${game.server.url}?tv=1`);
    await waitForPlay(watch.page);
    const before = opened;
    await pressKey(watch.page, 'Enter');
    await consentShown(watch.page);
    await sleep(500);
    await pressKey(watch.page, 'Enter');
    await waitForColours(watch.page, [{ ...CONSENT_NO, colour: TEAL_LIT }], { timeout: 5000 });
    await sleep(800);
    assert.ok(near(await colourAt(watch.page, CONSENT_PANEL), CONSENT_PANEL.colour, 8), 'still asking');
    await pressKey(watch.page, 'Enter');
    await menuShown(watch.page);
    assert.equal(opened, before);
    assert.deepEqual(watch.errors, []);
    await watch.page.close();
  });

  // "No, thanks" sits where no button of the menu comes up half a second
  // later, and the menu takes no press for its first moment: a second tap,
  // soon or late, opens nothing.
  for (const delay of [300, 800, 1500]) {
    test(`a second tap on "No, thanks" ${delay} ms after the first opens nothing`, async () => {
      const watch = await openGame(game.chromium.browser, game.server.url, { device: KnownDevices['Pixel 5 landscape'] });
      await waitForPlay(watch.page);
      const playButton = await watch.page.$('#play');
      const box = await playButton.boundingBox();
      await watch.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      await consentShown(watch.page);
      await sleep(400);
      const before = opened;
      await tapAt(watch.page, CONSENT_NO_TAP.x, CONSENT_NO_TAP.y);
      await sleep(delay);
      await tapAt(watch.page, CONSENT_NO_TAP.x, CONSENT_NO_TAP.y);
      await sleep(2000);
      await shot(watch.page, `second-tap-${delay}`);
      assert.equal(opened, before, 'the second tap opened a page');
      // The main panel is up and stays up: no panel opened, no level started.
      assert.ok(near(await colourAt(watch.page, PHONE_MENU_NEW_GAME), PHONE_MENU_NEW_GAME.colour, 30),
        'the main menu is not shown');
      assert.deepEqual(watch.errors, []);
      await watch.page.close();
    });
  }

  test('Back on a TV\'s main menu asks to leave; Yes goes back to the splash and OK comes back', async () => {
    const watch = await openGame(game.chromium.browser, `${game.server.url}?tv=1`);
    await waitForPlay(watch.page);
    await pressKey(watch.page, 'Enter');
    await consentShown(watch.page);
    await remoteBack(watch.page);  // Back declines
    await menuShown(watch.page);
    await sleep(400);

    await remoteBack(watch.page);
    await waitForColours(watch.page, [{ ...LEAVE_NO, colour: TEAL_LIT }], { timeout: 5000 });
    await shot(watch.page, 'tv-leave-question');
    await remoteBack(watch.page);  // Back on the question stays
    await menuShown(watch.page);
    await sleep(400);

    await remoteBack(watch.page);
    await waitForColours(watch.page, [{ ...LEAVE_NO, colour: TEAL_LIT }], { timeout: 5000 });
    await sleep(400);
    await pressKey(watch.page, 'ArrowRight');
    await waitForColours(watch.page, [LEAVE_YES], { timeout: 5000 });
    await pressKey(watch.page, 'Enter');
    await watch.page.waitForFunction(() => !document.getElementById('splash').hidden, { timeout: 5000 });
    const splash = await watch.page.evaluate(() => document.getElementById('status').textContent);
    assert.equal(splash, 'Press OK to play');
    await shot(watch.page, 'tv-left');

    // Keys on the splash stay there; OK goes back to the menu, on its main panel.
    await pressKey(watch.page, 'ArrowDown');
    await pressKey(watch.page, 'Enter');
    await watch.page.waitForFunction(() => document.getElementById('splash').hidden, { timeout: 5000 });
    await menuShown(watch.page);
    assert.deepEqual(watch.errors, []);
    await watch.page.close();
  });
});
