'use strict';
// The static server the browser test plays the site through.
const assert = require('node:assert');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');
const zlib = require('node:zlib');
const { serve, acceptsGzip } = require('./server.js');

// site/ holds a page and a program, each also pre-compressed; secret.txt sits beside site/.
function makeSite() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'soramine-server-'));
  const site = path.join(dir, 'site');
  fs.mkdirSync(path.join(site, 'data'), { recursive: true });
  const files = { 'index.html': '<p>page</p>', 'soramine.wasm': '\0asm-program', 'data/plain.txt': 'plain' };
  for (const [name, text] of Object.entries(files)) {
    fs.writeFileSync(path.join(site, name), text);
    if (name !== 'data/plain.txt') fs.writeFileSync(path.join(site, name + '.gz'), zlib.gzipSync(text));
  }
  fs.writeFileSync(path.join(dir, 'secret.txt'), 'secret');
  return { dir, site };
}

// The raw path goes out as written, so traversal attempts reach the server unchanged.
function get(url, rawPath, acceptEncoding) {
  const { port } = new URL(url);
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding === undefined ? {} : { 'Accept-Encoding': acceptEncoding };
    http
      .get({ host: '127.0.0.1', port, path: rawPath, headers }, (res) => {
        const chunks = [];
        res.on('data', (c) => chunks.push(c));
        res.on('end', () => {
          let body = Buffer.concat(chunks);
          if (res.headers['content-encoding'] === 'gzip') body = zlib.gunzipSync(body);
          resolve({ status: res.statusCode, headers: res.headers, body: body.toString() });
        });
      })
      .on('error', reject);
  });
}

test('serves the site, compressed where it can, and nothing outside it', async (t) => {
  const { dir, site } = makeSite();
  const { server, url } = await serve(site);
  t.after(() => {
    server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  });
  assert.match(url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
  const cases = [
    // [path, Accept-Encoding, status, Content-Encoding, Content-Type, body]
    ['/', 'gzip, deflate', 200, 'gzip', 'text/html; charset=utf-8', '<p>page</p>'],
    ['/index.html', undefined, 200, undefined, 'text/html; charset=utf-8', '<p>page</p>'],
    ['/soramine.wasm', 'br, gzip', 200, 'gzip', 'application/wasm', '\0asm-program'],
    ['/soramine.wasm', 'gzip;q=0', 200, undefined, 'application/wasm', '\0asm-program'],
    ['/soramine.wasm?v=2', 'identity', 200, undefined, 'application/wasm', '\0asm-program'],
    ['/data/plain.txt', 'gzip', 200, undefined, 'text/plain; charset=utf-8', 'plain'],
    ['/missing.js', 'gzip', 404, undefined, undefined, undefined],
    ['/data', 'gzip', 404, undefined, undefined, undefined],
    ['/../secret.txt', 'gzip', 404, undefined, undefined, undefined],
    ['/%2e%2e/secret.txt', 'gzip', 404, undefined, undefined, undefined],
    ['/data/..%2f..%2fsecret.txt', 'gzip', 404, undefined, undefined, undefined],
    ['/%E0%A4%A', 'gzip', 403, undefined, undefined, undefined],
  ];
  for (const [p, accept, status, encoding, type, body] of cases) {
    const res = await get(url, p, accept);
    const what = `${p} (Accept-Encoding: ${accept})`;
    assert.strictEqual(res.status, status, what);
    assert.ok(!res.body.includes('secret'), `${what} must not leak a file outside the site`);
    if (status !== 200) continue;
    assert.strictEqual(res.headers['content-encoding'], encoding, what);
    assert.strictEqual(res.headers['content-type'], type, what);
    assert.strictEqual(res.body, body, what);
  }
});

test('reads Accept-Encoding as browsers send it', () => {
  const cases = [
    ['gzip, deflate, br', true],
    ['GZIP', true],
    ['deflate, gzip;q=0.5', true],
    ['gzip;q=0', false],
    ['gzip; q=0.0', false],
    ['*', true],
    ['identity', false],
    ['', false],
    [undefined, false],
  ];
  for (const [header, want] of cases) assert.strictEqual(acceptsGzip(header), want, String(header));
});
