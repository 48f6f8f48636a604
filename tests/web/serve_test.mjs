// The development server on its own, under node's test runner: requests that
// are no path are refused and leave it serving; no path reaches outside the
// folder it serves.
import assert from 'node:assert/strict';
import {mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import {connect} from 'node:net';

import {serve} from '../../web/serve.mjs';

let server, port, base;

before(async () => {
  base = mkdtempSync(join(tmpdir(), 'serve-test-'));
  mkdirSync(join(base, 'site'));
  writeFileSync(join(base, 'site', 'index.html'), 'the page');
  writeFileSync(join(base, 'secret.txt'), 'outside');
  server = await serve(join(base, 'site'));
  port = server.address().port;
});

after(() => {
  server.close();
  rmSync(base, {recursive: true});
});

// The status line of a request sent as written, unnormalised by any client.
function statusOf(path) {
  return new Promise((done, fail) => {
    const socket = connect(port, '127.0.0.1', () =>
      socket.write(`GET ${path} HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n`));
    let text = '';
    socket.on('data', (chunk) => { text += chunk; });
    socket.on('end', () => done(Number(text.split(' ')[1])));
    socket.on('error', fail);
  });
}

test('a path that is no path is refused, and the server goes on', async () => {
  const cases = [
    ['/%', 400], ['/%zz', 400], ['/%E0%A4%A', 400], ['/a%00b', 400],
    ['/', 200], ['/index.html', 200], ['/missing.js', 404],
  ];
  for (const [path, status] of cases) {
    assert.equal(await statusOf(path), status, path);
    assert.equal(await statusOf('/'), 200, `serving after ${path}`);
  }
});

test('no path reaches outside the folder', async () => {
  for (const path of ['/../secret.txt', '/%2e%2e/secret.txt', '/%2e%2e%2fsecret.txt',
                      '/..%2fsecret.txt', '//../secret.txt', '/site/../../secret.txt',
                      '/%2e%2e%5csecret.txt'])
    assert.notEqual(await statusOf(path), 200, path);
});
