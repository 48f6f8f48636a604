// A static file server for the built site, on the loopback interface only.
//   node serve.mjs DIR [PORT]   (PORT 0 or none: any free port)
// Prints the address to open. Also imported by the browser test. Text and
// wasm go gzip-compressed to a client that accepts it; every answer carries
// ETag and Last-Modified, and a request that names the same version is
// answered 304 with no body.
import {createReadStream, readFileSync, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {pathToFileURL} from 'node:url';
import {gzipSync} from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};
// PNG is compressed already.
const kCompressed = new Set(['.html', '.js', '.wasm', '.data', '.css', '.txt', '.json', '.webmanifest', '.ico']);

// The file a request's path names under `root`, or null when the path is no
// path (a broken escape as in "/%", a NUL byte): that request is answered
// 400 and the server goes on. The caller still checks that it stays in root.
export function fileOf(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  return normalize(join(root, path));
}

// A file's gzip form, made once for each version of it.
const gzipped = new Map();
function gzipOf(file, tag) {
  const kept = gzipped.get(file);
  if (kept && kept.tag === tag) return kept.body;
  const body = gzipSync(readFileSync(file));
  gzipped.set(file, {tag, body});
  return body;
}

// Whether the client's copy is this version: If-None-Match names its tag
// (or *), or, without it, If-Modified-Since is no earlier than its time.
export function unchanged(headers, tag, modified) {
  const match = headers['if-none-match'];
  if (match !== undefined)
    return match.split(',').some((t) => t.trim().replace(/^W\//, '') === tag || t.trim() === '*');
  const since = Date.parse(headers['if-modified-since'] ?? '');
  return !Number.isNaN(since) && Math.floor(modified.getTime() / 1000) * 1000 <= since;
}

function send(file, request, response) {
  try {
    if (statSync(file).isDirectory()) file = join(file, 'index.html');
    const stat = statSync(file);
    const gzip = kCompressed.has(extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
    const version = `${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}`;
    const tag = `"${version}${gzip ? '-gz' : ''}"`;
    const headers = {
      'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'ETag': tag,
      'Last-Modified': stat.mtime.toUTCString(),
      'Vary': 'Accept-Encoding',
    };
    if (unchanged(request.headers, tag, stat.mtime)) {
      response.writeHead(304, headers).end();
      return;
    }
    const body = gzip ? gzipOf(file, tag) : null;
    if (gzip) headers['Content-Encoding'] = 'gzip';
    headers['Content-Length'] = body ? body.length : stat.size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    if (body) {
      response.end(body);
      return;
    }
    // A file that cannot be read after all ends this answer, not the server.
    createReadStream(file).on('error', () => response.destroy()).pipe(response);
  } catch {
    response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
  }
}

export function serve(dir, port = 0) {
  const root = resolve(dir);
  const server = createServer((request, response) => {
    const file = fileOf(root, request.url);
    if (file === null) {
      response.writeHead(400, {'Content-Type': 'text/plain'}).end('bad request\n');
      return;
    }
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    send(file, request, response);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node serve.mjs DIR [PORT]');
    process.exit(2);
  }
  const server = await serve(dir, Number(port || 0));
  console.log(`Serving ${resolve(dir)} at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
