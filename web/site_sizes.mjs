// The download sizes of the built page, as the README states them: the
// line between the README's "site sizes" markers is written from a site
// folder, never by hand.
//   node site_sizes.mjs SITE_DIR                 prints the line
//   node site_sizes.mjs SITE_DIR --write README  writes it into the README
//   node site_sizes.mjs SITE_DIR --check README  fails when a figure of the
//                                                README's is 5 % or more off
import {readFileSync, statSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';

// The files listed one by one; the total is what the browser fetches before
// the show can start (site_info.mjs counts the same).
const kListed = ['index.wasm', 'index.js', 'index.data'];
const kDownload = ['index.html', 'page.js', 'index.js', 'index.wasm', 'index.data', 'audio-worklet.js'];
export const kBegin = '<!-- site sizes: node web/site_sizes.mjs build-web/site --write README.md -->';
export const kEnd = '<!-- end of site sizes -->';

// Two significant figures, in KB below a megabyte: a rebuild that moves a
// file by a few bytes keeps the line.
export function size(bytes) {
  const [value, unit] = bytes >= 1e6 ? [bytes / 1e6, 'MB'] : [bytes / 1e3, 'KB'];
  const shown = value >= 100 ? String(Math.round(value / 10) * 10) : value.toPrecision(2).replace(/\.0$/, '');
  return `${shown} ${unit}`;
}

// The figures of the line in its order: each listed file and its gzipped
// size, then the total.
export function figures(bytes, gzipped) {
  const total = kDownload.reduce((sum, f) => sum + bytes[f], 0);
  return [...kListed.flatMap((f) => [bytes[f], gzipped[f]]), total];
}

// The sentence for files of `bytes` and `gzipped` bytes by name.
export function sizesLine(bytes, gzipped) {
  const files = kListed.map((f) => `\`${f}\` ${size(bytes[f])} (${size(gzipped[f])} gzipped)`);
  return `Sizes of the site: ${files.join(', ')}; ${size(figures(bytes, gzipped).at(-1))} to download in all.`;
}

// The figures a line states, in bytes.
export function statedFigures(line) {
  return [...line.matchAll(/(\d+(?:\.\d+)?) (KB|MB)/g)].map((m) => Number(m[1]) * (m[2] == 'MB' ? 1e6 : 1e3));
}

// A stated line still holds while every figure is within kSlack of the
// build's: a small change to the page does not make the README wrong.
export const kSlack = 0.05;
export function holds(line, actual) {
  const stated = statedFigures(line);
  return stated.length == actual.length && stated.every((v, i) => Math.abs(v - actual[i]) <= kSlack * actual[i]);
}

export function measure(site) {
  const bytes = {}, gzipped = {};
  for (const f of kDownload) {
    const data = readFileSync(join(site, f));
    bytes[f] = statSync(join(site, f)).size;
    gzipped[f] = gzipSync(data).length;
  }
  return {line: sizesLine(bytes, gzipped), figures: figures(bytes, gzipped)};
}

// The line between the README's markers, or null.
export function statedLine(readme) {
  const begin = readme.indexOf(kBegin), end = readme.indexOf(kEnd);
  return begin < 0 || end < begin ? null : readme.slice(begin + kBegin.length, end).trim();
}

// The README with `line` between the markers; null when they are missing.
export function withLine(readme, line) {
  const begin = readme.indexOf(kBegin), end = readme.indexOf(kEnd);
  if (begin < 0 || end < begin) return null;
  return `${readme.slice(0, begin + kBegin.length)}\n${line}\n${readme.slice(end)}`;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site, mode, readmePath] = process.argv.slice(2);
  const {line, figures: actual} = measure(site);
  if (!mode) {
    console.log(line);
  } else {
    const readme = readFileSync(readmePath, 'utf8');
    const wanted = withLine(readme, line);
    if (wanted === null) {
      console.error(`site_sizes: ${readmePath} has no "${kBegin}" ... "${kEnd}"`);
      process.exit(1);
    }
    if (mode === '--write') writeFileSync(readmePath, wanted);
    else if (!holds(statedLine(readme), actual)) {
      console.error(`site_sizes: ${readmePath} states other sizes than the build's:\n${line}\n` +
                    `(write them with node web/site_sizes.mjs ${site} --write ${readmePath})`);
      process.exit(1);
    }
  }
}
