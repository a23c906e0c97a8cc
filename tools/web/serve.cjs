// Serves the web edition's folder as a web host would: each file with its type, the gzip copy beside it
// where the browser takes gzip, an ETag to revalidate against, and nothing outside the folder.
// Usage: node tools/web/serve.cjs DIR [--host ADDR] [--port N] [--check]   (127.0.0.1 and 8000 unless told)
// A port that is taken or not a port, or an address not of this machine, is one line and exit status 2;
// --check only tries the address and the port (exit status 0 when they would do).
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.cjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml', '.txt': 'text/plain; charset=utf-8',
};

// The file a request path names inside ROOT (a folder's index.html), or null when there is none there.
function fileFor(root, urlPath) {
  let name;
  try {
    name = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (name.includes('\0'))
    return null;
  let file = path.join(root, path.normalize('/' + name));
  if (file !== root && !file.startsWith(root + path.sep))
    return null;
  try {
    if (fs.statSync(file).isDirectory())
      file = path.join(file, 'index.html');
    return fs.statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

// Whether the request's Accept-Encoding takes gzip ("gzip", "gzip;q=0.5"; not "gzip;q=0").
function acceptsGzip(request) {
  return (request.headers['accept-encoding'] || '').split(',').some((entry) => {
    const [name, ...params] = entry.split(';').map((part) => part.trim());
    const q = params.find((param) => param.startsWith('q='));
    return name === 'gzip' && (!q || Number(q.slice(2)) > 0);
  });
}

// A file's ETag, worked out once for each version of it.
const tags = new Map();
function tagOf(file, body) {
  const stat = fs.statSync(file);
  const version = `${stat.mtimeMs}:${stat.size}`;
  const known = tags.get(file);
  if (known && known.version === version)
    return known.tag;
  const tag = '"' + crypto.createHash('sha256').update(body).digest('base64url').slice(0, 22) + '"';
  tags.set(file, { version, tag });
  return tag;
}

// Answers requests for the files under ROOT.
function siteHandler(root) {
  root = path.resolve(root);
  return (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const file = fileFor(root, new URL(request.url, 'http://host').pathname);
    if (!file) {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
      return;
    }
    const zipped = acceptsGzip(request) && fs.existsSync(file + '.gz') ? file + '.gz' : null;
    const body = fs.readFileSync(zipped || file);
    const tag = tagOf(zipped || file, body);
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      // Always asked again (a 304 costs a few bytes), so that a new build reaches the player at once.
      'Cache-Control': 'no-cache',
      'ETag': tag,
      'Vary': 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff',
    };
    if (zipped)
      headers['Content-Encoding'] = 'gzip';
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  };
}

// The addresses a phone on the same network can reach this machine at.
function networkAddresses() {
  return Object.values(os.networkInterfaces()).flat()
    .filter((address) => address.family === 'IPv4' && !address.internal).map((address) => address.address);
}

function fail(message) {
  console.error('serve: ' + message);
  process.exit(2);
}

function main(args) {
  let dir = null;
  let host = '127.0.0.1';
  let port = 8000;
  let check = false;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--check')
      check = true;
    else if (args[i] === '--host' && i + 1 < args.length)
      host = args[++i];
    else if (args[i] === '--port' && i + 1 < args.length) {
      const text = args[++i];
      port = /^[0-9]{1,5}$/.test(text) ? Number(text) : -1;
      if (port < 0 || port > 65535)
        fail(`--port takes a port number from 1 to 65535 (0: any free one), not ${JSON.stringify(text)}`);
    } else if (dir === null && !args[i].startsWith('--'))
      dir = args[i];
    else
      fail(`unexpected argument ${JSON.stringify(args[i])}; usage: serve.cjs DIR [--host ADDR] [--port N] [--check]`);
  }
  if (!dir || (!check && !fs.existsSync(dir)))
    fail(`no folder to serve: ${JSON.stringify(dir)}`);
  const server = http.createServer(siteHandler(dir));
  server.on('error', (error) => {
    if (error.code === 'EADDRINUSE')
      fail(`port ${port} on ${host} is taken (another server is running there); choose another with --port N`);
    if (error.code === 'EACCES')
      fail(`port ${port} needs more rights than this user has; choose one above 1023 with --port N`);
    if (error.code === 'EADDRNOTAVAIL' || error.code === 'ENOTFOUND' || error.code === 'EAI_AGAIN')
      fail(`${host} is not an address of this machine (see "ip addr"); 0.0.0.0 listens on all of them`);
    fail(`cannot listen on ${host}:${port}: ${error.message}`);
  });
  server.listen(port, host, () => {
    if (check) {
      server.close();
      return;
    }
    const shown = host.includes(':') ? `[${host}]` : host;
    const bound = server.address().port;
    console.error(`Serving ${dir} at http://${shown}:${bound}/ (Ctrl+C stops)`);
    if (host === '0.0.0.0' || host === '::')
      for (const address of networkAddresses())
        console.error(`  on this network: http://${address}:${bound}/`);
  });
}

module.exports = { siteHandler };

if (require.main === module)
  main(process.argv.slice(2));
