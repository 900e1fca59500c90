// Serves the browser build's folder over HTTP for a browser on this machine.
//   node tools/web/serve.mjs <build/web folder> [port]
// WEB_HOST chooses the address (default 127.0.0.1, this machine only).
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve } from 'node:path';

const root = resolve(process.argv[2] || 'build/web');
const port = Number(process.argv[3] || 8080);
const host = process.env.WEB_HOST || '127.0.0.1';
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json',
};

export function startServer(folder, listenPort, listenHost) {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    let file = normalize(join(folder, path));
    if (!file.startsWith(folder)) { res.writeHead(403).end(); return; }
    try {
      if (statSync(file).isDirectory()) file = join(file, 'index.html');
      const size = statSync(file).size;
      res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Content-Length': size,
                           'Cache-Control': 'no-cache' });
      if (req.method === 'HEAD') { res.end(); return; }
      createReadStream(file).pipe(res);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    }
  });
  return new Promise((done) => server.listen(listenPort, listenHost, () => done(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  startServer(root, port, host).then((server) => {
    const { port: p } = server.address();
    console.log(`web: serving ${root} on http://${host === '0.0.0.0' ? 'localhost' : host}:${p}/ (Ctrl-C stops)`);
  });
}
