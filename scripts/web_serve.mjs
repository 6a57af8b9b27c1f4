// Serves the page's folder on 127.0.0.1: node scripts/web_serve.mjs FOLDER PORT
// Files go gzipped to browsers that take it, as a web server would send them; nothing outside
// the folder is served, and only GET and HEAD are answered.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import path from 'node:path';

const root = path.resolve(process.argv[2] || 'build/web');
const port = Number(process.argv[3] || 8080);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.png': 'image/png', '.jpg': 'image/jpeg', '.svg': 'image/svg+xml', '.txt': 'text/plain; charset=utf-8',
};
const zipped = new Map();  // file -> [mtime, gzipped bytes]

const server = createServer(async (req, res) => {
  if (req.method !== 'GET' && req.method !== 'HEAD') { res.writeHead(405).end(); return; }
  let name;
  try { name = decodeURIComponent(new URL(req.url, 'http://host').pathname); } catch { res.writeHead(400).end(); return; }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(root, path.normalize(name));
  if (file !== root && !file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
  let info;
  try { info = await stat(file); } catch { res.writeHead(404).end('not found'); return; }
  if (!info.isFile()) { res.writeHead(404).end('not found'); return; }
  const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
  let body = await readFile(file);
  if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
    const cached = zipped.get(file);
    if (cached && cached[0] === info.mtimeMs) body = cached[1];
    else { body = gzipSync(body, { level: 9 }); zipped.set(file, [info.mtimeMs, body]); }
    headers['Content-Encoding'] = 'gzip';
  }
  headers['Content-Length'] = body.length;
  res.writeHead(200, headers);
  res.end(req.method === 'HEAD' ? undefined : body);
});
server.listen(port, '127.0.0.1', () => {
  console.log(`Serving ${root} at http://127.0.0.1:${server.address().port}/`);
});
