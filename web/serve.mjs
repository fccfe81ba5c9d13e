// The browser build served as a real host serves it: the page's files compressed (brotli or gzip,
// whichever the browser accepts) and revalidated by ETag, never cached blind, as their names stay
// the same from build to build. `node web/serve.mjs FOLDER PORT` serves until stopped
// (scripts/play-web); the page tests serve through serveFolder.
import { createServer } from 'node:http';
import { readFileSync, statSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};
const compressible = new Set(['.html', '.js', '.wasm', '.data', '.json', '.webmanifest', '.svg']);

function encodingFor(file, acceptEncoding) {
  if (!compressible.has(path.extname(file))) return null;
  const accepted = String(acceptEncoding || '').split(',').map((e) => e.trim().split(';')[0]);
  return accepted.includes('br') ? 'br' : accepted.includes('gzip') ? 'gzip' : null;
}

function encode(bytes, encoding) {
  if (encoding === 'br') return brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 9 } });
  if (encoding === 'gzip') return gzipSync(bytes, { level: 9 });
  return bytes;
}

// Serves `folder` on 127.0.0.1 (port 0: a free one); resolves to { url, close }. compress: false
// sends every file as it is; revalidate: false sends "no-store" and no ETag.
export function serveFolder(folder, { port = 0, compress = true, revalidate = true } = {}) {
  const root = path.resolve(folder);
  const bodies = new Map();  // by file and encoding, until the file changes
  const server = createServer((req, res) => {
    const urlPath = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = path.join(root, urlPath === '/' ? 'index.html' : urlPath);
    let stat;
    try {
      if (!file.startsWith(root + path.sep)) throw new Error('outside the folder');
      stat = statSync(file);
      if (!stat.isFile()) throw new Error('not a file');
    } catch {
      res.writeHead(404).end();
      return;
    }
    const encoding = compress ? encodingFor(file, req.headers['accept-encoding']) : null;
    const key = `${file} ${encoding}`;
    let entry = bodies.get(key);
    if (!entry || entry.mtime !== stat.mtimeMs) {
      const bytes = readFileSync(file);
      const tag = createHash('sha256').update(bytes).digest('hex').slice(0, 16);
      entry = { mtime: stat.mtimeMs, body: encode(bytes, encoding), etag: `"${tag}${encoding ? '-' + encoding : ''}"` };
      bodies.set(key, entry);
    }
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': revalidate ? 'no-cache' : 'no-store' };
    if (compress) headers.Vary = 'Accept-Encoding';
    if (encoding) headers['Content-Encoding'] = encoding;
    if (revalidate) {
      headers.ETag = entry.etag;
      if (req.headers['if-none-match'] === entry.etag) {
        res.writeHead(304, headers).end();
        return;
      }
    }
    res.writeHead(200, { ...headers, 'Content-Length': entry.body.length });
    res.end(req.method === 'HEAD' ? undefined : entry.body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((done) => server.close(done)) });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port = '8080'] = process.argv.slice(2);
  if (!folder || !/^\d+$/.test(port)) {
    console.error('usage: node web/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const { url } = await serveFolder(folder, { port: Number(port) });
  console.log(`serving ${folder} on ${url}`);
}
