// Assembles the site a static host serves from the page build (twinhand.js, .wasm, .data) and the
// page's own files in web/site. The game and the page's scripts are named by their content hash, so
// a file of one build can never be taken for the same file of another, whatever a cache holds;
// index.html names exactly the files of its build. sw.js lists every file the game needs with its
// SHA-256, so the service worker only ever installs a build whole. Text and binary files that
// shrink are also written precompressed (.br and .gz) for hosts that serve those.
// usage: node make_site.mjs GAME_DIR PAGE_DIR OUT_DIR
import { createHash } from 'node:crypto';
import { cpSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [gameDir, pageDir, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: node make_site.mjs GAME_DIR PAGE_DIR OUT_DIR');
  process.exit(2);
}

const sha256 = (bytes) => createHash('sha256').update(bytes);
const integrity = (bytes) => 'sha256-' + sha256(bytes).digest('base64');
// twinhand.wasm -> twinhand.<hash>.wasm
const hashedName = (name, bytes) => name.replace(/(\.[^.]+)$/, '.' + sha256(bytes).digest('hex').slice(0, 16) + '$1');

rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });

// The page's static files: the manifest, its icons and screenshots (not the templates).
const TEMPLATES = new Set(['index.html', 'boot.js', 'progress.js', 'sw.js']);
for (const name of readdirSync(pageDir)) {
  if (!TEMPLATES.has(name)) cpSync(join(pageDir, name), join(out, name), { recursive: true });
}

function walk(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? walk(path) : [relative(out, path)];
  });
}

const build = { files: {} };
for (const [name, dir] of [['twinhand.js', gameDir], ['twinhand.wasm', gameDir], ['twinhand.data', gameDir], ['boot.js', pageDir],
  ['progress.js', pageDir]]) {
  const path = join(dir, name);
  if (!existsSync(path)) throw new Error(`make_site: ${path} is missing: build the page first (scripts/web)`);
  const bytes = readFileSync(path);
  const served = hashedName(name, bytes);
  writeFileSync(join(out, served), bytes);
  build.files[name] = { name: served, size: bytes.length };
}
const page = readFileSync(join(pageDir, 'index.html'), 'utf8');
const worker = readFileSync(join(pageDir, 'sw.js'), 'utf8');
for (const [file, text, markers] of [['index.html', page, ['@BUILD@', '@BOOT@']], ['sw.js', worker, ['@BUILD@', '@FILES@']]]) {
  for (const marker of markers) if (!text.includes(marker)) throw new Error(`make_site: ${pageDir}/${file} has no ${marker}`);
}
// The worker's cache is named by the id, so it changes with any file of the site (index.html and
// sw.js through their templates): a new build never fills the cache the playing one uses.
const id = sha256(page).update(worker);
for (const f of walk(out).sort()) id.update(f).update(readFileSync(join(out, f)));
build.id = id.digest('hex').slice(0, 12);

writeFileSync(join(out, 'index.html'), page.replace('@BUILD@', JSON.stringify(build))
  .replace('@BOOT@', build.files['boot.js'].name));

// What the service worker keeps: everything the game needs to start offline. Screenshots only
// show in an install dialog and stay out.
const offline = walk(out).filter((f) => !f.startsWith('screenshots/')).sort();
// A file named by its content (`hashed`) can be taken from the HTTP cache: a copy there is this very file.
const named = new Set(Object.values(build.files).map((f) => f.name));
const entries = offline.map((f) => ({ url: f, integrity: integrity(readFileSync(join(out, f))), ...(named.has(f) ? { hashed: true } : {}) }));
entries.unshift({ url: './', integrity: integrity(readFileSync(join(out, 'index.html'))) });
writeFileSync(join(out, 'sw.js'), worker.replace('@BUILD@', build.id).replace('@FILES@', JSON.stringify(entries, null, 1)));

// Precompressed copies where they save at least a tenth.
const COMPRESSIBLE = /\.(html|js|wasm|data|webmanifest|json|svg)$/;
let served = 0;
for (const f of walk(out)) {
  const bytes = readFileSync(join(out, f));
  let smallest = bytes.length;
  if (COMPRESSIBLE.test(f)) {
    const br = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } });
    const gz = gzipSync(bytes, { level: 9 });
    if (br.length < bytes.length * 0.9) writeFileSync(join(out, f + '.br'), br);
    if (gz.length < bytes.length * 0.9) writeFileSync(join(out, f + '.gz'), gz);
    smallest = Math.min(bytes.length, br.length);
  }
  if (!f.startsWith('screenshots/')) served += smallest;
}
console.log(`web: site in ${out}: build ${build.id}, ${offline.length} files, ${(served / 1024).toFixed(0)} KB to download with brotli`);
