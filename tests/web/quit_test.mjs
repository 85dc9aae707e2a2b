// A won run is never lost to the page going away: the browser build plays
// level 1's proof run (?replay=1) in headless Chromium, and the moment the
// win is written (its best run, the first thing a win saves) the page is
// hidden for good (pagehide). The score in the page's data folder must hold
// the run at once, two seconds before the win panel would have added it,
// and the panel that follows (the page came back from the browser's cache)
// must not add it again. Run by `make test-web` after `make web`.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { openGame, serveAndBrowse, sleep, waitForPlay } from './web_game.mjs';

const game = serveAndBrowse();

// A file of the game's data folder as the page holds it; "" when there is none.
function readSave(page, name) {
  return page.evaluate((file) => {
    try {
      return new TextDecoder().decode(FS.readFile('/velmora-data/' + file));
    } catch (error) {
      return '';
    }
  }, name);
}

test('the page going away between a win and its panel adds the run to the score once', async () => {
  const watch = await openGame(game.chromium.browser, game.server.url + '?replay=1');
  await waitForPlay(watch.page);
  await watch.page.click('#play');
  const until = Date.now() + 180000;
  while (!/"1": 1\.0/.test(await readSave(watch.page, 'best_runs.json'))) {
    assert.ok(Date.now() < until, 'level 1 was never won');
    await sleep(25);
  }
  assert.equal(await readSave(watch.page, 'score.jv'), '0;0', 'the panel came before the test looked');

  await watch.page.evaluate(() =>
    window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true })));
  const added = await readSave(watch.page, 'score.jv');
  assert.match(added, /^[1-9][0-9]*;[1-9][0-9]*$/, 'the run was not added when the page went');

  await sleep(3000);
  assert.equal(await readSave(watch.page, 'score.jv'), added, 'the panel added the run again');
  assert.deepEqual(watch.errors, []);
  await watch.page.close();
});
