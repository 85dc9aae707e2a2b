// Practice in the browser build, by touch on a tablet, as a player meets it:
// the level grid's Practice button, the first level, a fall that goes back
// to the practice run's flag and plays on from there. Run by `make test-web`
// after `make web`.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import {
  canvasPixels, near, openGame, serveAndBrowse, shot, sleep, tapAt, waitForColours, waitForLine,
  waitForPlay,
} from './web_game.mjs';

// A tablet held sideways: a touch screen on which the menus keep the
// layout they have for a mouse (a fingertip's room is under 50 canvas pixels).
const TABLET = { width: 1180, height: 820, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };

// Points of the reference canvas (1280x720, origin top left).
const CONSENT_PANEL = { x: 640, y: 470, colour: [88, 65, 123] };
const CONSENT_NO = { x: 930, y: 520 };
const MENU_SHOWN = { x: 500, y: 264, colour: [255, 126, 182] };  // "New game"
const MENU_LEVELS = { x: 640, y: 324 };
const GRID_PRACTICE = { x: 715, y: 540 };
const GRID_LEVEL_1 = { x: 420, y: 260 };
const TIP_SKIP = { x: 855, y: 490 };
// The practice run's tag, top left, in its sky blue.
const PRACTICE_TAG = { x: 35, y: 98, colour: [115, 217, 255] };


const BACK_AT_THE_FLAG = /practice: back at the flag, frame (\d+) of the run, in (\d+) ms/;

const game = serveAndBrowse();

describe('practice in the browser build', () => {
  test('a practice run chosen by touch falls and comes back to its flag', async () => {
    const watch = await openGame(game.chromium.browser, game.server.url, { viewport: TABLET });
    await waitForPlay(watch.page);
    const playButton = await watch.page.$('#play');
    const box = await playButton.boundingBox();
    await watch.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await waitForColours(watch.page, [CONSENT_PANEL]);
    await tapAt(watch.page, CONSENT_NO.x, CONSENT_NO.y);
    await waitForColours(watch.page, [MENU_SHOWN]);
    await sleep(500);
    await tapAt(watch.page, MENU_LEVELS.x, MENU_LEVELS.y);
    await sleep(600);
    await tapAt(watch.page, GRID_PRACTICE.x, GRID_PRACTICE.y);
    await sleep(400);
    await shot(watch.page, 'practice-grid');
    const before = watch.lines.length;
    await tapAt(watch.page, GRID_LEVEL_1.x, GRID_LEVEL_1.y);
    await waitForLine(watch, /practising level 1/, { from: before });
    await sleep(800);
    await tapAt(watch.page, TIP_SKIP.x, TIP_SKIP.y);
    // Nobody jumps: the runner falls at the first wall and comes back.
    await waitForColours(watch.page, [PRACTICE_TAG], { timeout: 30000 });
    await waitForLine(watch, BACK_AT_THE_FLAG, { from: before, timeout: 90000 });
    const line = watch.lines.slice(before).find((l) => BACK_AT_THE_FLAG.test(l));
    const [, frame, ms] = line.match(BACK_AT_THE_FLAG);
    assert.ok(Number(frame) > 0, line);
    assert.ok(Number(ms) < 1000, `going back took ${ms} ms: ${line}`);
    await sleep(300);
    await shot(watch.page, 'practice-back-at-the-flag');
    const pixels = await canvasPixels(watch.page);
    assert.ok(near(pixels.at(PRACTICE_TAG.x, PRACTICE_TAG.y), PRACTICE_TAG.colour),
      'the run goes on as practice');
    assert.deepEqual(watch.errors, []);
    await watch.page.close();
  });
});
