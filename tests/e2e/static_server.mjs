// A small static file server for the web build, bound to a loopback (or given) address.
// It sends the content types a browser needs: JavaScript with its charset, wasm as
// application/wasm (streaming compile), gzip for what compresses when the browser asks
// (as any real host would: the build's own precompressed FILE.gz when it has one, else
// compressed here), and "no-cache" so the service worker decides what is kept.
//
//   const server = await serve({ root: 'build/web/dist', host: '127.0.0.1', port: 0 });
//   server.url  // http://127.0.0.1:41234/
//   await server.close();
//
// Run directly: node tests/e2e/static_server.mjs ROOT [--host H] [--port P]
import http from 'node:http';
import zlib from 'node:zlib';
import fs from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.cjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.ogg': 'audio/ogg',
  '.css': 'text/css; charset=utf-8',
};

const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.cjs', '.json', '.webmanifest', '.wasm', '.data', '.css']);

export function contentType(file) {
  return TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream';
}

// The file a request path names inside root, or null when it would leave root.
export function resolveInside(root, urlPath) {
  let decoded;
  try { decoded = decodeURIComponent(urlPath.split('?')[0].split('#')[0]); } catch { return null; }
  if (decoded.includes('\0')) return null;
  const rel = decoded.endsWith('/') ? `${decoded}index.html` : decoded;
  const full = path.resolve(root, `.${path.posix.normalize(`/${rel}`)}`);
  const base = path.resolve(root);
  return full === base || full.startsWith(base + path.sep) ? full : null;
}

export async function serve({ root, host = '127.0.0.1', port = 0, log = null, compress = true }) {
  const gzipped = new Map();  // file -> { mtimeMs, body }
  async function gzipOf(file, body) {
    const precompressed = await fs.readFile(`${file}.gz`).catch(() => null);
    if (precompressed) return precompressed;
    const { mtimeMs } = await fs.stat(file);
    const hit = gzipped.get(file);
    if (hit && hit.mtimeMs === mtimeMs) return hit.body;
    const gz = zlib.gzipSync(body, { level: 9 });
    gzipped.set(file, { mtimeMs, body: gz });
    return gz;
  }
  const server = http.createServer(async (req, res) => {
    const file = resolveInside(root, req.url || '/');
    if (!file || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(file ? 405 : 403).end();
      return;
    }
    try {
      let body = await fs.readFile(file);
      const headers = { 'Content-Type': contentType(file), 'Cache-Control': 'no-cache', Vary: 'Accept-Encoding' };
      if (compress && COMPRESSIBLE.has(path.extname(file).toLowerCase()) &&
          /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        body = await gzipOf(file, body);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
      if (log) log(`200 ${req.url}`);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found');
      if (log) log(`404 ${req.url}`);
    }
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, resolve);
  });
  const address = server.address();
  const shownHost = address.family === 'IPv6' ? `[${address.address}]` : address.address;
  return {
    url: `http://${shownHost}:${address.port}/`,
    port: address.port,
    close: () => new Promise((resolve) => { server.closeAllConnections?.(); server.close(resolve); }),
  };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
  };
  const root = args[0] && !args[0].startsWith('--') ? args[0] : 'build/web/dist';
  const host = option('--host', process.env.TIDYSHELF_HOST || '127.0.0.1');
  const port = Number(option('--port', process.env.TIDYSHELF_PORT || '8080'));
  const server = await serve({ root, host, port });
  console.log(`serving ${root} at ${server.url}`);
  if (host === '0.0.0.0' || host === '::') console.log('listening on every address: open this machine\'s address with that port on the phone');
}
