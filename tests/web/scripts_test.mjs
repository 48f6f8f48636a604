// The web backend's script parts on their own, under node's test runner:
// the key codes, the audio worklet's queue and the README's line of the
// site's sizes. The picture's place in the
// canvas is the program's (page_test.mjs layout).
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';
import vm from 'node:vm';

import {figures, holds, kBegin, kEnd, size, sizesLine, statedLine, withLine} from '../../web/site_sizes.mjs';

const source = new URL('../../platform/', import.meta.url);

// The library as the toolchain reads it: one object of named parts.
function loadLibrary() {
  const context = {LibraryManager: {library: {}}};
  context.mergeInto = (library, parts) => Object.assign(library, parts);
  vm.runInNewContext(readFileSync(new URL('web_library.js', source), 'utf8'), context);
  return context.LibraryManager.library;
}

// The worklet with a stand-in for the audio thread's globals.
function loadWorklet() {
  const context = {registered: null};
  context.AudioWorkletProcessor = class { constructor() { this.port = {sent: [], postMessage(m) { this.sent.push(m); }}; } };
  context.registerProcessor = (name, processor) => { context.registered = {name, processor}; };
  vm.runInNewContext(readFileSync(new URL('web_audio_worklet.js', source), 'utf8'), context);
  return context.registered;
}

const library = loadLibrary();

test('keys reach the show as the codes the real backend gives', () => {
  const {code} = library.$WebKeys;
  const cases = [['Escape', 27], ['Enter', 13], ['a', 97], ['A', 97], [' ', 32], ['1', 49],
                 ['ArrowUp', 0], ['F5', 0], ['é', 0]];
  for (const [key, expected] of cases) assert.equal(code({key}), expected, key);
});

test('the worklet plays chunks in order across quanta, then silence, and asks once at a time', () => {
  const {name, processor: Music} = loadWorklet();
  assert.equal(name, 'demo-music');
  const music = new Music();
  const quantum = () => {
    const out = [new Float32Array(128), new Float32Array(128)];
    music.process([], [out]);
    return out;
  };
  quantum();
  assert.equal(music.port.sent.length, 0, 'no request before the output is resumed');
  music.receive({start: true});
  quantum();
  assert.equal(music.port.sent.length, 1);
  const asked = music.port.sent[0].need;
  assert.ok(asked >= 2048, `asks for enough to fill the queue (${asked})`);
  quantum();
  assert.equal(music.port.sent.length, 1, 'one request until it is answered, no underrun before the music');

  const ramp = (from, n) => Float32Array.from({length: n}, (_, i) => (from + i) / 1000);
  music.receive({left: ramp(0, 100), right: ramp(0, 100).map((v) => -v)});
  music.receive({left: ramp(100, 100), right: ramp(100, 100).map((v) => -v)});
  const [left, right] = quantum();
  assert.deepEqual([...left], [...ramp(0, 128)]);
  assert.deepEqual([...right], [...ramp(0, 128).map((v) => -v)]);
  const [rest] = quantum();
  assert.deepEqual([...rest.subarray(0, 72)], [...ramp(128, 72)]);
  assert.ok(rest.subarray(72).every((v) => v === 0), 'runs dry as silence');
  assert.deepEqual(music.port.sent.slice(1).map((m) => ({...m})), [{need: asked - 72}, {underrun: 56}],
                   'asks again once answered and still low, and tells of the silence');

  music.receive({stop: true});
  music.receive({left: new Float32Array(0), right: new Float32Array(0)});
  quantum();
  assert.equal(music.port.sent.length, 3, 'no request once stopped');
});

test('the site sizes read in two figures, and the README line goes between its markers only', () => {
  const cases = [[612345, '610 KB'], [95400, '95 KB'], [9999, '10 KB'], [2048, '2 KB'], [3412000, '3.4 MB'],
                 [1000000, '1 MB'], [12600000, '13 MB'], [999, '1 KB']];
  for (const [bytes, shown] of cases) assert.equal(size(bytes), shown, String(bytes));
  const bytes = {'index.wasm': 700000, 'index.js': 95000, 'index.data': 3400000, 'index.html': 6000,
                 'page.js': 20000, 'audio-worklet.js': 2000};
  const gzipped = {'index.wasm': 260000, 'index.js': 25000, 'index.data': 1900000};
  const line = sizesLine(bytes, gzipped);
  assert.equal(line, 'Sizes of the site: `index.wasm` 700 KB (260 KB gzipped), `index.js` 95 KB (25 KB gzipped), ' +
               '`index.data` 3.4 MB (1.9 MB gzipped); 4.2 MB to download in all.');
  const readme = `before\n${kBegin}\nold line\n${kEnd}\nafter\n`;
  assert.equal(withLine(readme, line), `before\n${kBegin}\n${line}\n${kEnd}\nafter\n`);
  assert.equal(withLine(withLine(readme, line), line), withLine(readme, line), 'written twice, the same');
  assert.equal(withLine('no markers', line), null);
  assert.equal(statedLine(withLine(readme, line)), line);

  // The line holds while every figure is within 5 % of the build's, the total too.
  const actual = figures(bytes, gzipped);
  assert.equal(holds(line, actual), true);
  const grown = (name, by) => figures({...bytes, [name]: bytes[name] * by}, gzipped);
  assert.equal(holds(line, grown('index.js', 1.04)), true, 'a few KB more');
  assert.equal(holds(line, grown('index.js', 1.08)), false, 'a file grown by 8 %');
  assert.equal(holds(line, grown('index.data', 1.2)), false, 'the data grown by a fifth');
  assert.equal(holds(line, figures(bytes, {...gzipped, 'index.wasm': 300000})), false, 'a gzipped size');
  assert.equal(holds(line.replace('; 4.2 MB to download in all', ''), actual), false, 'a figure left out');
});
