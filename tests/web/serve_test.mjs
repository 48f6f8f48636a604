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

// A request with the given headers: status, headers and body bytes.
function fetchRaw(path, headers = {}) {
  return fetch(`http://127.0.0.1:${port}${path}`, {headers}).then(async (r) =>
    ({status: r.status, headers: r.headers, body: Buffer.from(await r.arrayBuffer())}));
}

test('text goes gzip-compressed only to a client that accepts it', async () => {
  writeFileSync(join(base, 'site', 'big.js'), 'let x = 1;\n'.repeat(2000));
  writeFileSync(join(base, 'site', 'picture.png'), Buffer.alloc(4000, 7));
  const {request} = await import('node:http');
  // fetch always accepts gzip and decodes it, so the plain form is asked for over http.
  const plain = await new Promise((done) => request({port, path: '/big.js', headers: {'accept-encoding': 'identity'}},
      (r) => { let n = 0; r.on('data', (c) => { n += c.length; }); r.on('end', () => done({r, n})); }).end());
  assert.equal(plain.r.headers['content-encoding'], undefined);
  assert.equal(plain.n, 22000);
  const cases = [['/big.js', 'gzip'], ['/index.html', 'gzip'], ['/picture.png', null]];
  for (const [path, encoding] of cases) {
    const got = await new Promise((done) => request({port, path, headers: {'accept-encoding': 'gzip, br'}},
        (r) => { r.resume(); r.on('end', () => done(r)); }).end());
    assert.equal(got.headers['content-encoding'], encoding ?? undefined, path);
  }
  const text = await fetchRaw('/big.js');
  assert.equal(text.body.toString(), 'let x = 1;\n'.repeat(2000), 'the compressed form decodes to the file');
});

test('a request naming the version it has gets 304, a changed file 200', async () => {
  writeFileSync(join(base, 'site', 'page.js'), 'first');
  const first = await fetchRaw('/page.js');
  const tag = first.headers.get('etag');
  const modified = first.headers.get('last-modified');
  assert.ok(tag && modified);
  const cases = [
    [{'if-none-match': tag}, 304],
    [{'if-none-match': `"other", ${tag}`}, 304],
    [{'if-none-match': '"other"'}, 200],
    [{'if-modified-since': modified}, 304],
    [{'if-modified-since': new Date(Date.parse(modified) - 5000).toUTCString()}, 200],
    [{'if-none-match': '"other"', 'if-modified-since': modified}, 200],
  ];
  for (const [headers, status] of cases) {
    const got = await fetchRaw('/page.js', headers);
    assert.equal(got.status, status, JSON.stringify(headers));
    if (status === 304) assert.equal(got.body.length, 0);
  }
  writeFileSync(join(base, 'site', 'page.js'), 'second, longer');
  assert.equal((await fetchRaw('/page.js', {'if-none-match': tag})).status, 200, 'a new version is sent');
});
