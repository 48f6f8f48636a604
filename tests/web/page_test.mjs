// The page in headless Chromium, served from the built site on loopback.
//   node page_test.mjs CASE SITE_DIR NATIVE_TOOL DATA_DIR
// Cases:
//   frames       first slide soon; the second slide's canvas equals the native
//                tool's PNG of the refresh it shows; the boat moves; ESC on the
//                water ends the show with exit code 0
//   whole-show   the show to its end: the closing message as text, with a contact
//                address from the page's address that is not ASCII; exit code 0
//   messages     a clear message without WebAssembly, a note without audio
//   audio        with sound the worklet is fed the music while the show runs
//   pause        hidden, the show holds; shown again, it goes on from there
//   seek         Page Down, Home and a click on the timeline land where they say,
//                and the canvas after a seek equals the native tool's PNG
//   layout       the picture's place in the canvas is the window's, case for
//                case of tests/platform/picture_layout_cases.txt
//   player-desktop, player-phone
//                at 1920 x 1080 with a mouse and at 390 x 844 on a touch
//                screen: the bar's pause stops the refreshes and the music,
//                and its play goes on; its mute silences the worklet's output; a click or
//                tap on a timeline mark lands on its step; the controls'
//                sizes; on the phone the picture is as wide as the screen
//   keys         Space, M, + and - as in the window; the timeline is reached
//                by Tab and takes the seek keys, its value names the step;
//                the bar hides when idle, also after a click left the focus on a button, and shows on a move
//   scrub-desktop, scrub-phone
//                a drag on the timeline, by mouse and by touch: the playhead and the time follow the
//                pointer, the show seeks there while held and lands where let go
//   deep-links   #t= and #step= show first exactly the refresh and picture
//                the program's --start-at and --start-step would
//   offline      once loaded, the page plays again with the network cut, from
//                its service worker's cache, asking the server for nothing
//   update       a new build's files replace the cached ones, and the older
//                cache goes
//   failures     opened as a file it says to serve it; a missing data file
//                is named; the end after ESC reads "The show ended" and
//                plays again in the same instance, with nothing downloaded,
//                drawing as the first run did
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';

import {serve} from '../../web/serve.mjs';
import {findChromium, launch} from './browser.mjs';

const [name, site, nativeTool, dataDir] = process.argv.slice(2).map((a, i) => (i == 0 ? a : resolve(a)));

function native(...args) {
  return execFileSync(nativeTool, args, {cwd: dataDir, encoding: 'latin1', maxBuffer: 1 << 26});
}

// Step number -> [first refresh, last refresh], from the native timeline.
function timeline() {
  const steps = {};
  for (const line of native('timeline').split('\n')) {
    const m = /^(\d+) ".*" (\d+) (\d+) \d+$/.exec(line);
    if (m) steps[m[1]] = [Number(m[2]), Number(m[3])];
  }
  return steps;
}

function nativePng(refresh) {
  const dir = mkdtempSync(join(tmpdir(), 'demo-png-'));
  try {
    native('png', String(refresh), join(dir, 'frame.png'));
    return readFileSync(join(dir, 'frame.png')).toString('base64');
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

// In the page: the canvas as it stands and the refresh it shows, kept for
// the comparison below.
const kGrab = `(() => {
  const canvas = document.getElementById('screen');
  window.grabbed = {
    pixels: canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data,
    width: canvas.width, height: canvas.height, refresh: demoPage.refresh(), step: demoPage.step(),
  };
  return {width: canvas.width, height: canvas.height, refresh: grabbed.refresh, step: grabbed.step};
})()`;

// In the page: pixels of the grabbed canvas that differ from a 640 x 400 PNG
// drawn at exactly twice its size.
const kMismatches = `async (png) => {
  const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
  const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
      {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
  const reference = new OffscreenCanvas(640, 400).getContext('2d');
  reference.drawImage(bitmap, 0, 0);
  const want = reference.getImageData(0, 0, 640, 400).data;
  const shown = grabbed.pixels;
  let mismatches = 0;
  for (let y = 0; y < 800; ++y)
    for (let x = 0; x < 1280; ++x)
      for (let c = 0; c < 3; ++c)
        if (shown[(y * 1280 + x) * 4 + c] != want[((y >> 1) * 640 + (x >> 1)) * 4 + c]) { ++mismatches; break; }
  return mismatches;
}`;

// In the page: a checksum of the canvas and how much of it is not black.
const kCanvasDigest = `(() => {
  const canvas = document.getElementById('screen');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let hash = 0, lit = 0;
  for (let i = 0; i < data.length; i += 4) {
    hash = (Math.imul(hash, 31) + data[i] * 65536 + data[i + 1] * 256 + data[i + 2]) | 0;
    if (data[i] + data[i + 1] + data[i + 2] > 48) ++lit;
  }
  return {hash, lit: lit / (data.length / 4), refresh: demoPage.refresh()};
})()`;

const status = 'JSON.stringify({state: demoPage.state, step: demoPage.step(), refresh: demoPage.refresh()})';

async function frames(page, url) {
  const steps = timeline();
  await page.goto(`${url}?autostart=1&audio=0&DEMO_ASPECT=square`);
  await page.waitFor('demoPage.step() == 1 && demoPage.refresh() >= 0', 10, 'the first slide');

  const [first2, last2] = steps[2];
  await page.waitFor(`demoPage.step() == 2 && demoPage.refresh() >= ${first2 + 30}`, 20, 'the second slide');
  const grabbed = await page.evaluate(kGrab);
  assert.deepEqual([grabbed.width, grabbed.height], [1280, 800], 'square pixels at twice the size');
  assert.equal(grabbed.step, 2);
  assert.ok(grabbed.refresh <= last2 - 30, `the grab came late, at refresh ${grabbed.refresh}`);
  const mismatches = await page.evaluate(`(${kMismatches})(${JSON.stringify(nativePng(grabbed.refresh))})`);
  assert.equal(mismatches, 0, `canvas pixels differ from demo-tool png ${grabbed.refresh}`);
  console.log(`page_test: the canvas at refresh ${grabbed.refresh} equals demo-tool png ${grabbed.refresh}`);

  const [first3] = steps[3];
  await page.waitFor(`demoPage.step() == 3 && demoPage.refresh() >= ${first3 + 200}`, 15, 'the boat on water');
  const a = await page.evaluate(kCanvasDigest);
  await new Promise((done) => setTimeout(done, 300));
  const b = await page.evaluate(kCanvasDigest);
  assert.ok(b.refresh > a.refresh, 'the show goes on');
  assert.notEqual(a.hash, b.hash, 'the scene moves');
  assert.ok(a.lit > 0.05 && b.lit > 0.05, `the scene is lit (${a.lit}, ${b.lit})`);
  console.log(`page_test: the boat moves (refresh ${a.refresh} to ${b.refresh})`);

  await page.pressKey('Escape', 'Escape', 27);
  await page.waitFor("demoPage.state == 'ended'", 10, 'the end after ESC');
  const end = await page.evaluate('({code: demoPage.exitCode, text: demoPage.printed.join("\\n"), ' +
                                  'shown: document.body.dataset.exitCode})');
  assert.deepEqual(end, {code: 0, text: '', shown: '0'});
  console.log('page_test: ESC on the water ends the show with exit code 0');
}

// A contact address from the page's address that is not ASCII is shown as
// the native program shows it from its environment.
async function wholeShow(page, url) {
  const contact = 'été à bord';
  const expected = execFileSync(nativeTool, ['run'], {
    cwd: dataDir, encoding: 'utf8', env: {...process.env, DEMO_CONTACT1: contact},
  }).trimEnd();
  assert.ok(expected.includes(contact));
  await page.goto(`${url}?autostart=1&audio=0&DEMO_CONTACT1=${encodeURIComponent(contact)}`);
  await page.waitFor("demoPage.state == 'running'", 10, 'the start');
  await page.waitFor("demoPage.state == 'ended'", 200, 'the end of the show');
  const end = await page.evaluate('({code: demoPage.exitCode, text: document.getElementById("console").textContent, ' +
                                  'canvas: document.getElementById("screen").hidden})');
  assert.deepEqual(end, {code: 0, text: expected, canvas: true});
  console.log('page_test: the whole show ran; the closing message is shown as text');
}

async function messages(page, url) {
  await page.send('Page.addScriptToEvaluateOnNewDocument', {source: 'delete window.WebAssembly;'});
  await page.goto(url);
  await page.waitFor("demoPage.state == 'failed'", 10, 'the missing WebAssembly');
  const text = await page.evaluate("document.getElementById('message').textContent");
  assert.match(text, /cannot run WebAssembly/);
  assert.equal(await page.evaluate("document.getElementById('start').disabled"), true);

  const fresh = await page.browser.newPage(1280, 800);
  await fresh.send('Page.addScriptToEvaluateOnNewDocument', {source: 'delete window.AudioWorkletNode;'});
  await fresh.goto(`${url}?autostart=1`);
  await fresh.waitFor("demoPage.state == 'running' && demoPage.refresh() >= 0", 15, 'the show without audio');
  const notes = await fresh.evaluate('demoPage.notes');
  assert.equal(notes.length, 1);
  assert.match(notes[0], /without music/);
  console.log('page_test: clear messages without WebAssembly and without audio');
}

async function audio(page, url) {
  await page.goto(`${url}?autostart=1`);
  await page.waitFor("demoPage.state == 'running' && demoPage.refresh() >= 140", 15, 'two seconds of the show');
  const served = await page.evaluate('Module.audioFramesServed || 0');
  const notes = await page.evaluate('demoPage.notes');
  assert.deepEqual(notes, []);
  assert.ok(served >= 44100, `the worklet had ${served} frames of music in two seconds`);
  console.log(`page_test: ${served} frames of music fed to the worklet in two seconds`);
}

// The page told it is hidden and shown again, as a browser does when its
// tab is left and taken up again.
async function pause(page, url) {
  const setHidden = (hidden) => page.evaluate(
      `Object.defineProperty(document, 'hidden', {value: ${hidden}, configurable: true});` +
      `document.dispatchEvent(new Event('visibilitychange'))`);
  const wait = (ms) => new Promise((done) => setTimeout(done, ms));
  await page.goto(`${url}?autostart=1&audio=0`);
  await page.waitFor('demoPage.refresh() >= 70', 10, 'a second of the show');
  await setHidden(true);
  await wait(300);
  const hiddenAt = await page.evaluate('demoPage.refresh()');
  await wait(2000);
  const stillAt = await page.evaluate('demoPage.refresh()');
  await setHidden(false);
  await wait(1000);
  const resumedAt = await page.evaluate('demoPage.refresh()');
  assert.ok(stillAt - hiddenAt <= 1, `hidden, the show went on from ${hiddenAt} to ${stillAt}`);
  const gained = resumedAt - stillAt;
  // 70 at full speed; had the show not held it would be past 200.
  assert.ok(gained >= 35 && gained <= 105, `a second after it is shown, ${gained} refreshes later`);
  console.log(`page_test: hidden at refresh ${hiddenAt}, held, then ${gained} refreshes in a second`);
}

// The seek keys and the timeline. A slide holds its picture for five
// seconds, so a landing on one can be grabbed and compared; a landing in a
// scene is compared at the refresh the canvas shows.
async function seek(page, url) {
  const steps = timeline();
  await page.goto(`${url}?autostart=1&audio=0&DEMO_ASPECT=square`);
  await page.waitFor('demoPage.step() == 1 && demoPage.refresh() >= 0', 10, 'the first slide');
  await page.waitFor(`(demoPage.timeline || []).length == ${Object.keys(steps).length}`, 5, 'the timeline');
  const compare = async (what) => {
    const grabbed = await page.evaluate(kGrab);
    const mismatches = await page.evaluate(`(${kMismatches})(${JSON.stringify(nativePng(grabbed.refresh))})`);
    assert.equal(mismatches, 0, `${what}: canvas pixels differ from demo-tool png ${grabbed.refresh}`);
    return grabbed.refresh;
  };

  for (let i = 0; i < 3; ++i) await page.pressKey('PageDown', 'PageDown', 34);
  const [first4] = steps[4];
  await page.waitFor(`demoPage.step() == 4 && demoPage.refresh() >= ${first4}`, 10, 'step 4 after Page Down');
  const at4 = await compare('step 4');
  assert.ok(at4 < first4 + 70, `Page Down landed late: ${at4} for ${first4}`);
  console.log(`page_test: three Page Downs land on step 4 (refresh ${at4}, first ${first4})`);

  await page.evaluate('document.querySelectorAll("#timeline button")[10].click()');
  const [first11] = steps[11];
  await page.waitFor(`demoPage.step() == 11 && demoPage.refresh() >= ${first11}`, 10, 'step 11 from its mark');
  const at11 = await compare('step 11');
  console.log(`page_test: the mark of step 11 lands there (refresh ${at11}, first ${first11})`);

  await page.pressKey('Home', 'Home', 36);
  await page.waitFor('demoPage.step() == 1 && demoPage.refresh() < 200', 10, 'the start after Home');
  const atStart = await compare('the start');
  console.log(`page_test: Home starts the show again (refresh ${atStart})`);

  await page.pressKey('ArrowRight', 'ArrowRight', 39);
  await page.waitFor(`demoPage.refresh() >= ${atStart + 700}`, 10, 'ten seconds on');
  const on = await page.evaluate('demoPage.refresh()');
  assert.ok(on < atStart + 700 + 140, `Right went from ${atStart} to ${on}`);
  await compare('ten seconds on');
  console.log(`page_test: Right goes ten seconds on (${atStart} to ${on})`);
}

// The window's test holds the same table (tests/platform/picture_layout_test.cpp).
async function layout(page, url) {
  const table = readFileSync(new URL('../platform/picture_layout_cases.txt', import.meta.url), 'utf8');
  await page.goto(url);
  await page.waitFor("demoPage.state == 'ready'", 15, 'the page ready');
  let count = 0;
  for (const line of table.split('\n')) {
    if (!line || line.startsWith('#')) continue;
    const [w, h, aspect, scaling, arrow, ...want] = line.trim().split(/\s+/);
    assert.equal(arrow, '->', line);
    const got = await page.evaluate(
        `Module.pictureLayout(${w}, ${h}, ${aspect == 'square'}, ${scaling == 'integer'})`);
    const [x, y, rw, rh, sharpW, sharpH, smooth] = want.map(Number);
    assert.deepEqual(got, {x, y, w: rw, h: rh, sharpW, sharpH, smooth: smooth != 0}, line);
    ++count;
  }
  assert.ok(count >= 10, `only ${count} cases`);
  console.log(`page_test: the page lays the picture out as the window does, ${count} cases`);

  // The page asks for fullscreen as the program reads the setting: every form its rules take.
  for (const [given, wanted] of [['', 0], ['1', 1], ['yes', 1], ['ON', 1], ['0', 0], ['no', 0], ['maybe', 0]]) {
    await page.goto('about:blank');
    await page.goto(`${url}${given ? '?DEMO_FULLSCREEN=' + given : ''}`);
    await page.waitFor("demoPage.state == 'ready'", 15, `the page ready with '${given}'`);
    assert.equal(await page.evaluate('Module._WebFullscreenWanted()'), wanted, `DEMO_FULLSCREEN=${given}`);
  }
}

const wait = (ms) => new Promise((done) => setTimeout(done, ms));

// The middle of an element of the page, in CSS pixels.
const centre = (page, selector) => page.evaluate(`(() => {
  const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
  return {x: r.left + r.width / 2, y: r.top + r.height / 2, width: r.width, height: r.height};
})()`);

// In the page: the loudest sample the worklet plays over `ms`, heard
// through an analyser beside the speakers.
const kPeak = `(ms) => new Promise((done) => {
  const analyser = Module.audioContext.createAnalyser();
  analyser.fftSize = 2048;
  Module.audioNode.connect(analyser);
  const samples = new Float32Array(analyser.fftSize);
  let peak = 0;
  const listen = setInterval(() => {
    analyser.getFloatTimeDomainData(samples);
    for (const v of samples) peak = Math.max(peak, Math.abs(v));
  }, 20);
  setTimeout(() => { clearInterval(listen); Module.audioNode.disconnect(analyser); done(peak); }, ms);
})`;

// The refresh on the show's clock and the one on the canvas, now and a second later.
async function overASecond(page) {
  const read = 'JSON.stringify([Module._WebRefresh(), demoPage.refresh()])';
  const before = JSON.parse(await page.evaluate(read));
  await wait(1000);
  return [before, JSON.parse(await page.evaluate(read))];
}

function player(touch) {
  return async (page, url) => {
    const steps = timeline();
    const [width] = touch ? [390] : [1920];
    await page.goto(`${url}?autostart=1`);
    await page.waitFor("demoPage.state == 'running' && demoPage.refresh() >= 140", 15, 'two seconds of the show');
    await page.waitFor('(demoPage.timeline || []).length > 0', 5, 'the timeline');
    const press = async (selector) => {
      if (!touch) await page.moveMouse(width / 2, 300);
      await wait(100);
      const at = await centre(page, selector);
      await page.click(at.x, at.y, touch);
      return at;
    };

    const play = await press('#play');
    await wait(400);  // what the worklet had queued plays out
    assert.equal(await page.evaluate(`(${kPeak})(500)`), 0, 'paused, the music is silent');
    const [held, stillHeld] = await overASecond(page);
    assert.deepEqual(stillHeld, held, 'paused, the refreshes stop');
    assert.equal(await page.evaluate('document.body.dataset.paused'), '1');
    await press('#play');
    const [from, to] = await overASecond(page);
    assert.ok(to[0] - from[0] >= 50 && to[0] - from[0] <= 90, `playing again: ${from[0]} to ${to[0]}`);
    console.log(`page_test: the bar's pause held the show at ${held[1]}; play went on`);

    const loud = await page.evaluate(`(${kPeak})(600)`);
    assert.ok(loud > 0.01, `the music plays before the mute (peak ${loud})`);
    await press('#mute');
    await wait(400);  // what the worklet had queued plays out
    const quiet = await page.evaluate(`(${kPeak})(800)`);
    assert.equal(quiet, 0, 'muted, the worklet plays silence');
    await press('#mute');
    await wait(400);
    assert.ok(await page.evaluate(`(${kPeak})(600)`) > 0.01, 'unmuted, the music is back');
    console.log(`page_test: the bar's mute silences the worklet (peak ${loud.toFixed(3)} to 0)`);

    for (const step of [7, 3]) {
      await press(`.mark[data-step="${step}"]`);
      const [first] = steps[step];
      await page.waitFor(`demoPage.step() == ${step} && demoPage.refresh() >= ${first}`, 15, `step ${step} from its mark`);
      assert.ok(await page.evaluate('demoPage.refresh()') < first + 70);
    }
    console.log('page_test: a click on a timeline mark lands on its step');

    const sizes = await page.evaluate(`({
      timeline: document.getElementById('timeline').getBoundingClientRect().height,
      play: document.getElementById('play').getBoundingClientRect().height,
      coarse: matchMedia('(pointer: coarse)').matches,
      help: getComputedStyle(document.querySelector('.help.touch-only')).display != 'none',
    })`);
    assert.equal(sizes.coarse, touch);
    assert.equal(sizes.help, touch, 'the help names taps on a touch screen');
    assert.ok(sizes.timeline >= (touch ? 44 : 24), `the timeline's hit area is ${sizes.timeline} px`);
    if (touch) assert.ok(sizes.play >= 44, `the play button is ${sizes.play} px`);
    assert.equal(play.width >= (touch ? 44 : 24), true);
    if (touch) {
      const picture = await page.evaluate(`(() => {
        const c = document.getElementById('screen'), box = c.getBoundingClientRect();
        return {box: box.width, inner: innerWidth, layout: Module.pictureLayout(c.width, c.height, false, false), w: c.width};
      })()`);
      assert.equal(picture.box, picture.inner);
      assert.deepEqual([picture.layout.x, picture.layout.w], [0, picture.w], 'the picture is as wide as the screen');
      console.log(`page_test: on a ${picture.inner} px phone the picture is ${picture.layout.w} px wide`);
    }
  };
}

async function keys(page, url) {
  const steps = timeline();
  await page.goto(`${url}?autostart=1`);
  await page.waitFor("demoPage.state == 'running' && demoPage.refresh() >= 70", 15, 'a second of the show');
  await page.waitFor('(demoPage.timeline || []).length > 0', 5, 'the timeline');
  await page.pressKey(' ', 'Space', 32);
  assert.equal(await page.evaluate('demoPage.paused()'), true, 'Space pauses');
  await wait(300);  // the frame in progress may still be shown
  const [held, stillHeld] = await overASecond(page);
  assert.deepEqual(stillHeld, held);
  await page.pressKey('p', 'KeyP', 80);
  assert.equal(await page.evaluate('demoPage.paused()'), false, 'P plays');
  const volume = [];
  for (const [key, code, keyCode] of [['m', 'KeyM', 77], ['m', 'KeyM', 77], ['-', 'Minus', 189], ['-', 'Minus', 189],
                                      ['m', 'KeyM', 77], ['+', 'Equal', 187]]) {
    await page.pressKey(key, code, keyCode);
    volume.push(await page.evaluate('[demoPage.muted(), Module._WebVolume()]'));
  }
  assert.deepEqual(volume, [[true, 100], [false, 100], [false, 90], [false, 80], [true, 80], [false, 90]]);
  assert.deepEqual(await page.evaluate('demoPage.printed'), [], 'no viewer key reached the show');

  await page.evaluate("document.getElementById('screen').focus()");
  await page.pressKey('Tab', 'Tab', 9);
  assert.equal(await page.evaluate('document.activeElement.id'), 'timeline', 'Tab reaches the timeline');
  const before = await page.evaluate('demoPage.refresh()');
  await page.pressKey('ArrowRight', 'ArrowRight', 39);
  await page.waitFor(`demoPage.refresh() >= ${before + 700}`, 10, 'ten seconds on from the slider');
  await page.pressKey('PageDown', 'PageDown', 34);
  await page.waitFor(`demoPage.step() == 4`, 15, 'the next step from the slider');
  await wait(1200);
  const slider = await page.evaluate(`(() => { const t = document.getElementById('timeline');
    return {role: t.getAttribute('role'), now: Number(t.getAttribute('aria-valuenow')), text: t.getAttribute('aria-valuetext'),
            live: document.getElementById('live').getAttribute('aria-live'), announced: demoPage.announced}; })()`);
  assert.equal(slider.role, 'slider');
  assert.match(slider.text, /^Into the whirl, 0:3\d of 2:2\d$/);
  assert.ok(Math.abs(slider.now - steps[4][0] / 70) < 3, `the slider's value ${slider.now}`);
  assert.equal(slider.live, 'polite');
  assert.ok(slider.announced.some((t) => /whirl/i.test(t)), `the arrival is announced: ${slider.announced}`);
  console.log(`page_test: the keys as in the window; the slider reads "${slider.text}"`);

  // Two clicks on mute leave the focus on the button, which must not keep the bar up.
  await page.moveMouse(500, 500);
  await wait(100);
  const mute = await centre(page, '#mute');
  for (let i = 0; i < 2; ++i) await page.click(mute.x, mute.y);
  assert.equal(await page.evaluate('document.activeElement.id'), 'mute');
  const shown = "[document.body.dataset.controls, getComputedStyle(document.getElementById('player')).opacity]";
  assert.deepEqual(await page.evaluate(shown), ['shown', '1']);
  await wait(3200);
  assert.deepEqual(await page.evaluate(shown), ['hidden', '0'], 'idle, the bar hides');
  await page.moveMouse(520, 500);
  await wait(400);
  assert.deepEqual(await page.evaluate(shown), ['shown', '1'], 'a move shows it');
  console.log('page_test: the bar hides when idle, also after a click left the focus on a button, and shows on a move');
}

// A drag on the timeline: pressed, the playhead and the time follow the
// pointer before the show gets there; held still a moment, the show seeks
// to it while the button is still down; let go, it lands where it was let go.
async function scrub(page, url, touch) {
  await page.goto(`${url}?autostart=1&audio=0`);
  await page.waitFor("demoPage.state == 'running' && demoPage.refresh() >= 70", 15, 'a second of the show');
  await page.waitFor('(demoPage.timeline || []).length > 0', 5, 'the timeline');
  if (touch) await page.click(150, 150, true);  // a tap shows the controls
  else await page.moveMouse(900, 500);
  await wait(100);
  const bar = await centre(page, '#timeline');
  const length = await page.evaluate('demoPage.timeline[demoPage.timeline.length - 1].last + 1');
  const left = bar.x - bar.width / 2;
  const xAt = (fraction) => Math.round(left + fraction * bar.width);
  const refreshAt = (x) => Math.floor((length * (x - left)) / bar.width);
  const kTouch = {mousePressed: 'touchStart', mouseMoved: 'touchMove', mouseReleased: 'touchEnd'};
  const mouse = (type, x) => (touch
    ? page.send('Input.dispatchTouchEvent', {type: kTouch[type], touchPoints: type == 'mouseReleased' ? [] : [{x, y: bar.y}]})
    : page.send('Input.dispatchMouseEvent', {type, x, y: bar.y, button: 'left', clickCount: 1}));
  const shown = `(() => ({head: parseFloat(document.getElementById('playhead').style.left),
    time: document.getElementById('time').textContent.split(' / ')[0], refresh: Module._WebRefresh(),
    seeking: Module._WebSeekRunning(), scrubbing: demoPage.scrubbing()}))()`;
  const clock = (refresh) => `${Math.floor(refresh / 4200)}:${String(Math.floor(refresh / 70) % 60).padStart(2, '0')}`;

  await mouse('mousePressed', xAt(0.3));
  for (const fraction of [0.4, 0.5, 0.6]) await mouse('mouseMoved', xAt(fraction));
  await wait(50);  // moves reach the page with its next frame
  const dragging = await page.evaluate(shown);
  const far = refreshAt(xAt(0.6));
  assert.equal(dragging.scrubbing, true);
  assert.ok(Math.abs(dragging.head - (100 * far) / length) < 0.05, `the playhead at ${dragging.head}% while dragging to ${far}`);
  assert.equal(dragging.time, clock(far), 'the time follows the pointer');
  assert.ok(dragging.refresh < far - 1000, `the show is not there yet (${dragging.refresh})`);

  await wait(400);
  await mouse('mouseMoved', xAt(0.6) + 1);
  const held = refreshAt(xAt(0.6) + 1);
  await page.waitFor(`!Module._WebSeekRunning() && Module._WebRefresh() >= ${held}`, 10, 'the seek while the button is down');
  const during = await page.evaluate(shown);
  assert.equal(during.scrubbing, true, 'still dragging');
  assert.ok(during.refresh < held + 140, `held still, the show went to ${during.refresh} for ${held}`);

  const back = xAt(0.45);
  await mouse('mouseMoved', back);
  await wait(50);
  await mouse('mouseReleased', back);
  const target = refreshAt(back);
  const released = await page.evaluate(shown);
  assert.equal(released.scrubbing, false);
  assert.ok(Math.abs(released.head - (100 * target) / length) < 0.05, `let go, the playhead waits at ${target} (${released.head}%)`);
  // The show was well past the target, so only the seek brings it into the second after it.
  const landed = await page.waitFor(`!Module._WebSeekRunning() && demoPage.refresh() >= ${target} && ` +
                                    `demoPage.refresh() < ${target + 70} && demoPage.refresh()`, 15, `the landing at ${target}`);
  console.log(`page_test: a drag${touch ? ' by touch' : ''} shows ${far} under the pointer, seeks to ${held} held still, ` +
              `lands at ${landed} for ${target}`);
}

// In the page, from its start: the canvas and the refresh of the first
// picture drawn, taken before the next one can replace it.
const kFirstPicture = `(() => {
  const grab = () => {
    if (!window.Module || Module.presentedRefresh === undefined) return requestAnimationFrame(grab);
    const canvas = document.getElementById('screen');
    window.grabbed = {pixels: canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data,
                      width: canvas.width, height: canvas.height, refresh: Module.presentedRefresh,
                      step: Module._WebShowStep()};
  };
  requestAnimationFrame(grab);
})();`;

// The refresh where the program's --start-step N first shows step N, from
// its own listing.
function startSteps() {
  const listing = execFileSync(join(dirname(nativeTool), 'demo'), ['--list-steps'], {cwd: dataDir, encoding: 'utf8'});
  const first = {};
  for (const line of listing.split('\n')) {
    const m = /^\s*(\d+)\s+\d+:\d+\.\d\s+(\d+)\s/.exec(line);
    if (m) first[m[1]] = Number(m[2]);
  }
  return first;
}

// The first picture is the one the program's --start-at and --start-step
// show first: that refresh exactly, pixel for pixel the native tool's. A
// time's fraction is cut down to whole refreshes, never rounded up.
async function deepLinks(page, url) {
  const first = startSteps();
  const cases = [['#t=1:23.5', 5845, 9], ['#t=40', 2800, 5], ['#t=40.01', 2800, 5], ['#t=0:40.99s', 2869, 5],
                 ['#step=7', first[7], 7], ['#step=2', first[2], 2]];
  await page.send('Page.addScriptToEvaluateOnNewDocument', {source: kFirstPicture});
  for (const [hash, refresh, step] of cases) {
    await page.goto('about:blank');
    await page.goto(`${url}?autostart=1&audio=0&DEMO_ASPECT=square${hash}`);
    await page.waitFor("demoPage.state == 'running' && !!window.grabbed", 20, `the start at ${hash}`);
    const shown = await page.evaluate('[grabbed.refresh, demoPage.firstShown, grabbed.step, grabbed.width, grabbed.height]');
    assert.deepEqual(shown, [refresh, refresh, step, 1280, 800],
                     `${hash}: the first picture's refresh, as drawn and as the page counts it, its step and size`);
    const mismatches = await page.evaluate(`(${kMismatches})(${JSON.stringify(nativePng(refresh))})`);
    assert.equal(mismatches, 0, `${hash}: the first picture differs from demo-tool png ${refresh}`);
  }
  console.log(`page_test: ${cases.map((c) => c[0]).join(', ')} show first the refresh the program would`);

  // A step the show does not have is refused, as --start-step refuses it: the show starts at its start.
  await page.goto('about:blank');
  await page.goto(`${url}?autostart=1&audio=0&DEMO_ASPECT=square#step=${Object.keys(first).length + 1}`);
  await page.waitFor("demoPage.state == 'running' && !!window.grabbed", 20, 'the start past the last step');
  const start = await page.evaluate('[grabbed.step, grabbed.refresh < 35]');
  assert.deepEqual(start, [1, true], 'a step past the last starts at the start');
  await page.evaluate("document.getElementById('copy-link').click()");
  const link = await page.evaluate('demoPage.copiedLink');
  assert.match(link, /\?autostart=1&audio=0&DEMO_ASPECT=square#t=\d:\d\d\.\d{3}$/);
  // A copied time read back as a deep link is the refresh it was copied at.
  const back = await page.evaluate(`[0, 1, 6, 69, 70, 71, 4199, 5049, 9912].map(
      (r) => demoPage.deepLink('#t=' + demoPage.linkTime(r)).refresh - r)`);
  assert.deepEqual(back, [0, 0, 0, 0, 0, 0, 0, 0, 0], 'copied times land where they were copied');
}

async function offline(page, url, server) {
  await page.goto(url);
  await page.waitFor("demoPage.state == 'ready' && demoPage.worker", 15, 'the page ready');
  assert.equal(await page.evaluate('demoPage.worker'), true, 'the service worker is active');
  const version = await page.evaluate('demoPage.site.version');
  await page.waitFor(`caches.open('sailing-demo-${version}').then((c) => c.keys()).then((k) => k.length >= 15)`,
                     20, 'the files in the cache');
  let asked = 0;
  server.on('request', () => { ++asked; });
  await page.send('Network.enable');
  await page.send('Network.emulateNetworkConditions',
                  {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  await page.goto(`${url}?autostart=1`);
  await page.waitFor("demoPage.state == 'running' && demoPage.refresh() >= 140", 20, 'the show offline');
  assert.equal(asked, 0, `offline, the server was asked ${asked} times`);
  assert.deepEqual(await page.evaluate('demoPage.notes'), [], 'the music plays too');
  assert.ok(await page.evaluate('Module.audioFramesServed') >= 44100, 'the worklet is fed');
  console.log('page_test: with the network cut the page plays from its cache');
}

// A copy of the site, built again with one file changed, as the build writes it.
async function update(page) {
  const copy = mkdtempSync(join(tmpdir(), 'demo-site-'));
  const server = await serve(copy);
  const rebuild = () => execFileSync(process.execPath, [new URL('../../web/site_info.mjs', import.meta.url).pathname,
      copy, new URL('../../web/service-worker.js', import.meta.url).pathname]);
  const cached = (version) => `caches.keys().then(async (names) => {
    if (names.join() != 'sailing-demo-${version}') return null;
    const kept = await (await caches.open(names[0])).match('page.js');
    return kept ? kept.text() : null;
  })`;
  try {
    cpSync(site, copy, {recursive: true});
    const url = `http://127.0.0.1:${server.address().port}/`;
    await page.goto(url);
    await page.waitFor("demoPage.state == 'ready' && demoPage.worker && demoPage.site", 15, 'the first build');
    const first = await page.evaluate('demoPage.site.version');
    await page.waitFor(cached(first), 20, 'the first build in its cache');

    appendFileSync(join(copy, 'page.js'), '\n// the next build\n');
    rebuild();
    const second = JSON.parse(readFileSync(join(copy, 'site.json'), 'utf8')).version;
    assert.notEqual(second, first, 'a changed file makes a new version');
    await page.goto(url);
    const text = await page.waitFor(cached(second), 20, 'the next build in a cache of its own, the first one gone');
    assert.ok(text.endsWith('// the next build\n'), 'the cached page.js is the new one');
    console.log(`page_test: build ${second} replaced ${first} in the offline copy`);
  } finally {
    server.close();
    rmSync(copy, {recursive: true, force: true});
  }
}

async function failures(page, url, siteServer) {
  await page.goto(`file://${site}/index.html`);
  await page.waitFor("window.demoPage && demoPage.state == 'failed'", 10, 'the page as a file');
  assert.match(await page.evaluate("document.getElementById('message').textContent"), /opened as a file.*scripts\/serve-web\.sh/);

  const copy = mkdtempSync(join(tmpdir(), 'demo-site-'));
  const server = await serve(copy);
  try {
    cpSync(site, copy, {recursive: true, filter: (f) => !f.endsWith('index.data')});
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitFor("demoPage.state == 'failed'", 10, 'the missing data');
    assert.match(await page.evaluate("document.getElementById('message').textContent"), /index\.data is missing/);
  } finally {
    server.close();
    rmSync(copy, {recursive: true, force: true});
  }
  console.log('page_test: a file page says to serve it; a missing data file is named');

  await page.goto(`${url}?autostart=1&audio=0&DEMO_ASPECT=square#step=3`);
  await page.waitFor('demoPage.step() == 3 && demoPage.refresh() >= 1000', 20, 'the boat on water');
  await page.evaluate('window.samePage = true; window.sameInstance = Module.asm');
  await page.pressKey('Escape', 'Escape', 27);
  await page.waitFor("demoPage.state == 'ended'", 10, 'the end after ESC');
  assert.equal(await page.evaluate("document.getElementById('message').textContent"), 'The show ended.');
  const asked = [];
  siteServer.on('request', (request) => asked.push(request.url));
  await page.evaluate("document.getElementById('start').click()");
  await page.waitFor("demoPage.state == 'running' && demoPage.refresh() >= 70", 20, 'the show again');
  const again = await page.evaluate('({same: window.samePage, instance: window.sameInstance === Module.asm, ' +
                                    'step: demoPage.step(), first: demoPage.firstShown, hash: location.hash})');
  assert.deepEqual(again, {same: true, instance: true, step: 1, first: 0, hash: ''},
                   'played again from the start in the same page and the same instance');
  assert.deepEqual(asked, [], 'nothing is asked of the server again');

  // The show run again draws as the first run did: a scene's frame is the native tool's.
  for (let i = 0; i < 2; ++i) await page.pressKey('PageDown', 'PageDown', 34);
  const [first3] = timeline()[3];
  await page.waitFor(`demoPage.step() == 3 && demoPage.refresh() >= ${first3 + 100}`, 15, 'the boat on water again');
  const grabbed = await page.evaluate(kGrab);
  const mismatches = await page.evaluate(`(${kMismatches})(${JSON.stringify(nativePng(grabbed.refresh))})`);
  assert.equal(mismatches, 0, `played again, the canvas differs from demo-tool png ${grabbed.refresh}`);
  await page.pressKey('Escape', 'Escape', 27);
  await page.waitFor("demoPage.state == 'ended' && demoPage.exitCode === 0", 10, 'the second end after ESC');
  console.log(`page_test: ESC reads "The show ended"; play again runs it anew in the same instance, ` +
              `asking the server for nothing (refresh ${grabbed.refresh} as the native tool draws it)`);
}

// Each case with the viewport it runs in.
const cases = {
  frames, 'whole-show': wholeShow, messages, audio, pause, seek, layout,
  'player-desktop': [player(false), 1920, 1080], 'player-phone': [player(true), 390, 844, true],
  keys: [keys, 1920, 1080], 'scrub-desktop': [(page, url) => scrub(page, url, false), 1920, 1080],
  'scrub-phone': [(page, url) => scrub(page, url, true), 390, 844, true], 'deep-links': deepLinks, offline, update, failures,
};
if (!cases[name]) {
  console.error(`page_test: no case '${name}'`);
  process.exit(2);
}
const chromium = findChromium();
assert.ok(chromium, 'chromium is not installed (scripts/setup.sh installs it)');
const server = await serve(site);
const browser = await launch(chromium);
const [run, width, height, touch] = Array.isArray(cases[name]) ? cases[name] : [cases[name], 1280, 800, false];
let failed = false;
try {
  const page = await browser.newPage(width, height, {touch});
  try {
    await run(page, `http://127.0.0.1:${server.address().port}/`, server);
  } catch (e) {
    const state = await page.evaluate(status).catch(() => '?');
    console.error(`page_test: ${name} failed: ${e.stack}\npage: ${state}\nconsole:\n${page.console.join('\n')}`);
    failed = true;
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
