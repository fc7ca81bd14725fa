// Serves a built site on 127.0.0.1 the way a static host does, so local figures match what players
// get: the file's type (application/wasm for the game), brotli or gzip Content-Encoding as the
// browser accepts (the .br/.gz files make_site.mjs writes, else gzip on the fly for text), Vary,
// ETag and 304s, and Cache-Control: no-cache for the page, the service worker and the files not
// named by their hash; a year, immutable, for the hashed ones. `longCache: 'all'` sends the year
// for every file, like a host that caches everything (the update test's worst case).
// usage: node serve.mjs SITE_DIR [PORT]   (scripts/web --serve)
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';
import { pathToFileURL } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.jpg': 'image/jpeg',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json', '.svg': 'image/svg+xml',
};
const TEXT = new Set(['.html', '.js', '.webmanifest', '.json', '.svg']);
const YEAR = 'public, max-age=31536000, immutable';
const HASHED = /\.[0-9a-f]{16}\.[a-z]+$/;

async function readOrNull(path) {
  try {
    return await readFile(path);
  } catch {
    return null;
  }
}

// Resolves root and the file a request names, or null for a path outside the root.
function fileFor(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://host').pathname);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  if (path.endsWith('/')) path += 'index.html';
  const file = resolve(root, '.' + path);
  return file.startsWith(root + sep) ? file : null;
}

export function serveSite(siteDir, options = {}) {
  let root = resolve(siteDir);
  const log = [];  // [method, path, status, content-encoding] per request, for the tests
  const server = createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { allow: 'GET, HEAD' });
      return res.end();
    }
    const file = fileFor(root, req.url);
    const body = file && (await readOrNull(file));
    const path = new URL(req.url, 'http://host').pathname;
    if (!body) {
      log.push([req.method, path, 404, '']);
      res.writeHead(404, { 'content-type': 'text/plain; charset=utf-8' });
      return res.end('not found\n');
    }
    const type = extname(file);
    const accepts = String(req.headers['accept-encoding'] || '');
    let encoding = '';
    let sent = body;
    if (/\bbr\b/.test(accepts)) {
      const br = await readOrNull(file + '.br');
      if (br) [encoding, sent] = ['br', br];
    }
    if (!encoding && /\bgzip\b/.test(accepts)) {
      const gz = await readOrNull(file + '.gz');
      if (gz) [encoding, sent] = ['gzip', gz];
      else if (TEXT.has(type)) [encoding, sent] = ['gzip', gzipSync(body)];
    }
    const etag = '"' + createHash('sha1').update(body).digest('hex').slice(0, 20) + (encoding ? '-' + encoding : '') + '"';
    const headers = {
      'content-type': TYPES[type] || 'application/octet-stream',
      'cache-control': options.longCache === 'all' || HASHED.test(file) ? YEAR : 'no-cache',
      'vary': 'Accept-Encoding',
      etag,
    };
    if (encoding) headers['content-encoding'] = encoding;
    if (req.headers['if-none-match'] === etag) {
      log.push([req.method, path, 304, encoding]);
      res.writeHead(304, headers);
      return res.end();
    }
    headers['content-length'] = sent.length;
    log.push([req.method, path, 200, encoding]);
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : sent);
  });
  return new Promise((ready) => server.listen(options.port || 0, '127.0.0.1', () => ready({
    url: `http://127.0.0.1:${server.address().port}/`,
    log,
    // Serves another build from now on, as a deploy does.
    setRoot: (dir) => { root = resolve(dir); },
    close: () => new Promise((done) => { server.closeAllConnections?.(); server.close(done); }),
  })));
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [site, port] = process.argv.slice(2);
  if (!site) {
    console.error('usage: node serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const server = await serveSite(site, { port: Number(port || 8018) });
  console.log(`web: serving the game at ${server.url} (Ctrl-C stops)`);
}
