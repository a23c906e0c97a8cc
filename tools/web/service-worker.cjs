// Writes SITE/sw.js from the template web/sw.js: the list of the files the game needs, each with the hash of its
// contents, so that the worker downloads only the files that changed since the version a player has.
// Usage: node tools/web/service-worker.cjs SITE TEMPLATE FILE...
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

// The first 16 hex digits of the file's SHA-256, as the worker checks what it downloads.
function contentHash(file) {
  return crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex').slice(0, 16);
}

function writeServiceWorker(site, template, files) {
  const hashes = {};
  for (const name of files)
    hashes['./' + name] = contentHash(path.join(site, name));
  const text = fs.readFileSync(template, 'utf8').replace('@FILES@', JSON.stringify(hashes, null, 2));
  fs.writeFileSync(path.join(site, 'sw.js'), text);
}

module.exports = { writeServiceWorker };

if (require.main === module) {
  const [site, template, ...files] = process.argv.slice(2);
  if (!site || !template || files.length === 0) {
    console.error('usage: node tools/web/service-worker.cjs SITE TEMPLATE FILE...');
    process.exit(2);
  }
  writeServiceWorker(site, template, files);
}
