// Puts the page's files next to the compiled game in the browser build's
// folder and writes the service worker's list of them, versioned by their
// contents. Prints the download size, plain and compressed.
//   node tools/web/package.mjs <source web/ folder> <build/web folder>
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { gzipSync } from 'node:zlib';

const [source, out] = process.argv.slice(2);
if (!source || !out) {
  console.error('usage: node tools/web/package.mjs <web folder> <build/web folder>');
  process.exit(2);
}

function filesUnder(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? filesUnder(path) : [path];
  });
}

const copied = filesUnder(source).map((file) => relative(source, file)).filter((name) => name !== 'sw.js' && name !== 'arena-pre.js');
for (const name of copied) {
  mkdirSync(join(out, name, '..'), { recursive: true });
  copyFileSync(join(source, name), join(out, name));
}

const game = ['arena.js', 'arena.wasm', 'arena.data'];
for (const name of game) {
  try { statSync(join(out, name)); } catch { console.error(`package: ${join(out, name)} is missing (build the page first)`); process.exit(1); }
}
const files = [...copied, ...game].sort();
const hash = createHash('sha256');
let plain = 0, compressed = 0;
for (const name of files) {
  const bytes = readFileSync(join(out, name));
  hash.update(name).update(bytes);
  plain += bytes.length;
  compressed += gzipSync(bytes, { level: 9 }).length;
}
const version = hash.digest('hex').slice(0, 16);
const worker = readFileSync(join(source, 'sw.js'), 'utf8')
  .replace('@ARENA_VERSION@', version)
  .replace('@ARENA_FILES@', JSON.stringify(['./', ...files]));
writeFileSync(join(out, 'sw.js'), worker);
const mb = (n) => (n / 1048576).toFixed(1);
console.log(`web: ${files.length + 1} files, ${mb(plain)} MB, ${mb(compressed)} MB compressed (gzip -9), version ${version}`);
