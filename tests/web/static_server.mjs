// The site served for the browser tests by the server `make serve-web` runs
// (scripts/serve-web): on 127.0.0.1, on a free port of the system's
// choosing, with the build's compressed copies sent as the browser accepts
// them. So the tests see what a player of `make serve-web` sees.
import { spawn } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const SERVE_WEB = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'scripts', 'serve-web');

export async function serveSite(root) {
  const server = spawn('python3', [SERVE_WEB, '--port', '0', '--root', root], {
    stdio: ['ignore', 'pipe', 'pipe'],
    env: { ...process.env, VELMORA_SERVE_QUIET: '1' },
  });
  let said = '';
  server.stderr.on('data', (chunk) => { said += chunk; });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const found = /at (http:\/\/127\.0\.0\.1:\d+\/)/.exec(out);
      if (found) {
        resolve(found[1]);
      }
    });
    server.on('exit', (code) => reject(new Error(`scripts/serve-web ended (${code}): ${said}`)));
    server.on('error', reject);
  });
  return {
    url,
    close: () => new Promise((resolve) => {
      if (server.exitCode !== null) {
        resolve();
        return;
      }
      server.once('exit', () => resolve());
      server.kill('SIGTERM');
    }),
  };
}
