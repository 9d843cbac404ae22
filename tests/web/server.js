'use strict';
// A small static server for the site, on loopback only. It sends NAME.gz with
// Content-Encoding: gzip when the browser accepts gzip, as a real host that serves the
// pre-compressed files would, so the browser test sees the real download.
//
//   node server.js SITE_FOLDER [PORT]   (port 0, the default, picks a free one)

const fs = require('fs');
const http = require('http');
const path = require('path');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ogg': 'audio/ogg',
  '.wav': 'audio/wav',
  '.otf': 'font/otf',
  '.ttf': 'font/ttf',
  '.ico': 'image/x-icon',
};

function contentType(file) {
  return kTypes[path.extname(file).toLowerCase()] || 'application/octet-stream';
}

function acceptsGzip(header) {
  // "gzip;q=0" refuses it.
  return String(header || '')
    .split(',')
    .map((part) => part.trim().split(';'))
    .some(([coding, ...params]) => {
      if (coding.trim().toLowerCase() !== 'gzip' && coding.trim() !== '*') return false;
      const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
      return !q || Number(q.slice(2)) > 0;
    });
}

// The file a URL path names inside root, or null when it would leave root.
function resolveInside(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  return file;
}

function isFile(file) {
  try {
    return fs.statSync(file).isFile();
  } catch {
    return false;
  }
}

function handler(root) {
  return (req, res) => {
    const send = (status, text) => {
      res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' });
      res.end(text + '\n');
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') return send(405, 'method not allowed');
    const urlPath = new URL(req.url, 'http://127.0.0.1').pathname;
    const file = resolveInside(root, urlPath.endsWith('/') ? urlPath + 'index.html' : urlPath);
    if (!file) return send(403, 'forbidden');
    if (!isFile(file)) return send(404, 'not found');
    const gz = file + '.gz';
    const haveGz = isFile(gz);
    const headers = { 'Content-Type': contentType(file), 'Cache-Control': 'no-cache' };
    let body = file;
    if (haveGz) {
      headers.Vary = 'Accept-Encoding';
      if (acceptsGzip(req.headers['accept-encoding'])) {
        body = gz;
        headers['Content-Encoding'] = 'gzip';
      }
    }
    headers['Content-Length'] = fs.statSync(body).size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') return res.end();
    fs.createReadStream(body).pipe(res);
  };
}

// Resolves to { server, url } once listening on 127.0.0.1.
function serve(root, port = 0) {
  const absolute = fs.realpathSync(path.resolve(root));
  const server = http.createServer(handler(absolute));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

module.exports = { serve, acceptsGzip, resolveInside, contentType };

if (require.main === module) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node server.js SITE_FOLDER [PORT]');
    process.exit(2);
  }
  serve(root, Number(port || 0)).then(
    ({ url }) => console.log(`serving ${root} at ${url}`),
    (e) => {
      console.error(`server: ${e.message}`);
      process.exit(1);
    },
  );
}
