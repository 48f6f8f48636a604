// Written beside the built page: site.json (the download's size and the
// build's version) and the service worker with that version and the site's
// files. The version is a digest of every file, so any change makes one.
//   node site_info.mjs SITE_DIR WORKER_TEMPLATE
import {createHash} from 'node:crypto';
import {readdirSync, readFileSync, statSync, writeFileSync} from 'node:fs';
import {join, relative, sep} from 'node:path';

const [site, template] = process.argv.slice(2);
const kGenerated = new Set(['service-worker.js', 'site.json']);
// What the browser fetches before the show can start.
const kDownload = ['index.html', 'page.js', 'index.js', 'index.wasm', 'index.data', 'audio-worklet.js'];

function filesUnder(dir) {
  return readdirSync(dir, {withFileTypes: true}).flatMap((entry) =>
    entry.isDirectory() ? filesUnder(join(dir, entry.name)) : [join(dir, entry.name)]);
}

const files = filesUnder(site).map((f) => relative(site, f).split(sep).join('/'))
    .filter((f) => !kGenerated.has(f)).sort();
const digest = createHash('sha256');
for (const file of files) digest.update(file).update('\0').update(readFileSync(join(site, file)));
const version = digest.digest('hex').slice(0, 16);
const bytes = kDownload.reduce((sum, f) => sum + statSync(join(site, f)).size, 0);

writeFileSync(join(site, 'site.json'), JSON.stringify({version, bytes}) + '\n');
const worker = readFileSync(template, 'utf8')
    .replace('@VERSION@', version)
    .replace('@FILES@', JSON.stringify(['./', ...files, 'site.json']));
writeFileSync(join(site, 'service-worker.js'), worker);
console.log(`site: version ${version}, ${files.length} files, ${bytes} bytes to download`);
