// The twenty proof runs replayed in the WebAssembly build under Node give
// exactly the result line the desktop build gives: the simulation is the
// same on both, to the last candy and frame.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

const run = promisify(execFile);
const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const site = process.env.VELMORA_WEB_SITE || join(root, 'build', 'web');
const desktop = process.env.VELMORA_DESKTOP_GAME || join(root, 'build', 'release', 'velmora');
const replays = readdirSync(join(root, 'assets', 'replays')).filter((f) => f.endsWith('.replay')).sort();
const jobs = Math.max(1, Number(process.env.JOBS) || availableParallelism());

// The result line of a headless replay; exit code 3 (not won) still prints one.
async function resultLine(command, args, cwd) {
  let stdout;
  try {
    ({ stdout } = await run(command, args, { cwd, maxBuffer: 1 << 20 }));
  } catch (failure) {
    if (failure.code !== 3) {
      throw failure;
    }
    ({ stdout } = failure);
  }
  const line = stdout.split('\n').find((l) => l.startsWith('result: '));
  assert.ok(line, `${command} ${args.join(' ')} printed no result line:\n${stdout}`);
  return line;
}

// Node plays the build in the site folder, where it finds its packed data;
// the replays are packed at /assets.
function inBrowserBuild(name) {
  return resultLine(process.execPath, ['--no-experimental-fetch', 'velmora.js', '--headless',
                                       '--replay', `/assets/replays/${name}`], site);
}

function onDesktop(name) {
  return resultLine(desktop, ['--headless', '--replay', join(root, 'assets', 'replays', name)]);
}

// At most `jobs` games at a time, each replay's two runs side by side.
const pending = [];
let running = 0;
function limited(task) {
  return new Promise((resolve, reject) => {
    const start = () => {
      running++;
      task().then(resolve, reject).finally(() => {
        running--;
        pending.shift()?.();
      });
    };
    running < jobs ? start() : pending.push(start);
  });
}

// Started at once; a failure is reported by the test that awaits it.
function started(task) {
  const promise = limited(task);
  promise.catch(() => {});
  return promise;
}

const results = new Map(replays.map((name) => [name, {
  web: started(() => inBrowserBuild(name)),
  desktop: started(() => onDesktop(name)),
}]));

test('every level has a proof run', () => {
  assert.equal(replays.length, 20);
});

for (const [name, { web, desktop: native }] of results) {
  test(`${name} gives the desktop's result in the browser build`, async () => {
    const [fromWeb, fromDesktop] = await Promise.all([web, native]);
    assert.match(fromDesktop, /^result: won /);
    assert.equal(fromWeb, fromDesktop);
  });
}
