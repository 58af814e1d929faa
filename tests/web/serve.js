// serve.js: the built page served as it is on 127.0.0.1, for the browser tests and the benchmark.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// Files of `root` only, by name, on a port the system chooses. The answer keeps the names asked for in
// `asked`; its `prelude`, if set, is a script each HTML page runs before its own.
function serve(root) {
  const served = { asked: [], prelude: '' };
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch (error) {
      response.writeHead(400).end(); // a stray % names no file
      return;
    }
    served.asked.push(name);
    const file = path.join(root, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    if (served.prelude && file.endsWith('.html'))
      response.end(fs.readFileSync(file, 'utf8').replace('<head>', `<head>\n<script>${served.prelude}</script>`));
    else fs.createReadStream(file).pipe(response);
  });
  const listen = (on) => new Promise((resolve) => server.listen(on, '127.0.0.1', resolve));
  served.close = () => new Promise((closed) => {
    server.close(closed);
    server.closeAllConnections();
  });
  // The same pages again, on the same port, after close().
  served.reopen = () => listen(served.port);
  return listen(0).then(() => {
    served.port = server.address().port;
    served.url = `http://127.0.0.1:${served.port}/`;
    return served;
  });
}

module.exports = { serve };
