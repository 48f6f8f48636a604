// The player around the show: loading with its bytes, the start button
// (browsers let sound start only after a gesture), the sound set-up, the
// settings taken from the address, the control bar and the timeline, the
// viewer's keys, deep links, the offline copy, and the closing text once
// the show is over, with a play-again that runs it anew in the same instance.
//
// Address options: autostart=1 starts at once, audio=0 plays without sound,
// and the program's own settings (DEMO_CONTACT1=..., DEMO_ASPECT=square, ...)
// are passed to it as its environment. The fragment #t=1:23.5 (or #t=83.5)
// starts at that time, #step=7 where step 7 begins. window.demoPage tells
// how it goes.
'use strict';

var Module;

(() => {
  const kSettings = ['DEMO_CONTACT1', 'DEMO_CONTACT2', 'DEMO_START_TICKS', 'DEMO_ASPECT',
                     'DEMO_SCALING', 'DEMO_FULLSCREEN'];
  const kSampleRate = 44100;  // the sound layer's rate; the browser converts to the device's
  const kRefreshesPerSecond = 70;
  const kVolumeStep = 10;     // percent, as the window's + and -
  const kControlsHide = 2500;  // ms without a move or a tap
  const kSiteFiles = ['index.js', 'index.wasm', 'index.data', 'audio-worklet.js'];
  const params = new URLSearchParams(location.search);
  const byId = (id) => document.getElementById(id);
  const printed = [];

  const page = {
    state: 'loading',
    exitCode: null,
    printed,
    notes: [],
    announced: [],
    runs: 0,
    step: () => (Module && Module.calledRun && !Module.exited ? Module._WebShowStep() : 0),
    refresh: () => (!Module || Module.presentedRefresh === undefined ? -1 : Module.presentedRefresh),
    paused: () => (running() ? Module._WebPaused() === 1 : false),
    muted: () => (running() ? Module._WebMuted() === 1 : false),
  };
  window.demoPage = page;
  const running = () => page.state === 'running' && Module && !Module.exited;

  function setState(state) {
    page.state = state;
    document.body.dataset.state = state;
  }

  function say(text, kind = '') {
    byId('message').textContent = text;
    byId('message').dataset.kind = kind;
  }

  // For screen readers: a polite announcement of what changed.
  function announce(text) {
    page.announced.push(text);
    byId('live').textContent = text;
  }

  // A remark shown over the running show for a while, such as why there is no sound.
  function note(text) {
    page.notes.push(text);
    showNote(text, 8000);
    announce(text);
  }

  // The note's text for `lasts` ms (0: until the next), as a seek's notes too.
  let noteTimer = 0;
  function showNote(text, lasts) {
    const element = byId('note');
    element.textContent = text;
    element.hidden = false;
    element.style.opacity = 1;
    clearTimeout(noteTimer);
    if (lasts) noteTimer = setTimeout(() => { element.style.opacity = 0; }, lasts);
  }

  // m:ss, and m:ss.s where tenths matter.
  const clock = (refresh, tenths = false) => {
    const seconds = Math.max(0, refresh) / kRefreshesPerSecond;
    const m = Math.floor(seconds / 60);
    const s = tenths ? (Math.floor((seconds - m * 60) * 10) / 10).toFixed(1) : String(Math.floor(seconds - m * 60));
    return `${m}:${s.padStart(tenths ? 4 : 2, '0')}`;
  };
  // A link's time: thousandths rounded up, so that reading it back as
  // --start-at does (cut down to whole refreshes) lands on this refresh.
  const linkTime = (refresh) => {
    const thousandths = Math.ceil((Math.max(0, refresh) * 1000) / kRefreshesPerSecond);
    const m = Math.floor(thousandths / 60000);
    const rest = thousandths - m * 60000;
    return `${m}:${String(Math.floor(rest / 1000)).padStart(2, '0')}.${String(rest % 1000).padStart(3, '0')}`;
  };
  page.linkTime = linkTime;
  const megabytes = (bytes) => `${(bytes / 1e6).toFixed(1)} MB`;

  // Where the address's fragment asks to start: {refresh} or {step}, or null.
  // A time becomes a refresh as the program's --start-at reads it: whole
  // refreshes, the fraction's part cut down, never rounded up.
  function deepLink(hash) {
    const t = /^#t=(?:(\d+):)?(\d+)(?:\.(\d+))?s?$/.exec(hash);
    if (t) {
      const fraction = (t[3] || '').slice(0, 6);
      const part = Math.floor((Number(fraction || 0) * kRefreshesPerSecond) / 10 ** fraction.length);
      return {refresh: (Number(t[1] || 0) * 60 + Number(t[2])) * kRefreshesPerSecond + part, step: 0};
    }
    const s = /^#step=(\d+)$/.exec(hash);
    const last = timeline.steps.length || Infinity;
    if (s && Number(s[1]) >= 1 && Number(s[1]) <= last) return {refresh: 0, step: Number(s[1])};
    return null;
  }
  page.deepLink = deepLink;

  // The timeline: the steps marked where they begin, with their titles and
  // start times (both written beside the page by the build), what has
  // played, and a click or a drag seeks: on a mark to its step, elsewhere
  // to that moment. As a slider it takes the seek keys.
  const timeline = {steps: [], length: 0};
  let timelineLoaded = Promise.resolve();

  async function loadTimeline() {
    try {
      const [refreshes, titles] = await Promise.all(['timeline.txt', 'steps.txt'].map(
          async (name) => (await fetch(name)).text()));
      const title = {};
      for (const line of titles.split('\n')) {
        const m = /^\s*(\d+)\s+\d+:\d+\.\d\s+\d+\s+(.+)$/.exec(line);
        if (m) title[m[1]] = m[2].trim();
      }
      for (const line of refreshes.split('\n')) {
        const m = /^(\d+) "(.*)" (\d+) (\d+) \d+$/.exec(line);
        if (m) timeline.steps.push({step: Number(m[1]), name: m[2], title: title[m[1]] || m[2],
                                    first: Number(m[3]), last: Number(m[4])});
      }
    } catch (e) {
      return;
    }
    if (!timeline.steps.length) return;
    timeline.length = timeline.steps[timeline.steps.length - 1].last + 1;
    const bar = byId('timeline');
    bar.setAttribute('aria-valuemax', String(Math.round(timeline.length / kRefreshesPerSecond)));
    for (const s of timeline.steps) {
      const mark = document.createElement('button');
      mark.type = 'button';
      mark.className = 'mark';
      mark.tabIndex = -1;  // the slider is the one stop; its keys reach every step
      mark.dataset.step = String(s.step);
      mark.setAttribute('aria-label', `${s.title}, ${clock(s.first)}`);
      mark.style.left = `${(100 * s.first) / timeline.length}%`;
      mark.addEventListener('pointerenter', () => showTip(mark, `${s.step}. ${s.title} · ${clock(s.first, true)}`));
      mark.addEventListener('pointerleave', hideTip);
      // A press of the pointer goes through the timeline's own handlers below.
      mark.onclick = (e) => {
        e.stopPropagation();
        if (e.detail === 0) seekTo(0, s.step);
      };
      bar.appendChild(mark);
    }
    // A press on a mark that does not move is a tap on the mark: its step.
    bar.addEventListener('pointerdown', (e) => {
      if (!running()) return;
      bar.setPointerCapture(e.pointerId);
      const mark = e.target.closest('.mark');
      const step = mark ? timeline.steps.find((t) => t.step === Number(mark.dataset.step)) : null;
      Object.assign(drag, {pointer: e.pointerId, refresh: step ? step.first : pointerRefresh(e), step,
                           x: e.clientX, moved: false, lastSeek: performance.now(), landing: false});
      updateTime();
    });
    bar.addEventListener('pointermove', (e) => {
      const at = pointerRefresh(e);
      if (drag.pointer === e.pointerId) {
        drag.moved = drag.moved || Math.abs(e.clientX - drag.x) > kDragSlop;
        if (!drag.moved) return;
        drag.refresh = at;
        updateTime();
        if (performance.now() - drag.lastSeek >= kDragSeekEvery) {
          drag.lastSeek = performance.now();
          seekTo(at, 0);
        }
      } else if (e.target.classList.contains('mark')) {
        return;
      }
      const s = stepAt(at);
      showTip(null, `${s ? s.title + ' · ' : ''}${clock(at, true)}`, e.clientX - bar.getBoundingClientRect().left);
    });
    const release = (e, seek) => {
      if (drag.pointer !== e.pointerId) return;
      drag.pointer = null;
      if (seek && drag.step && !drag.moved) {
        drag.landing = true;
        seekTo(0, drag.step.step);
      } else if (seek) {
        drag.refresh = pointerRefresh(e);
        drag.landing = true;
        seekTo(drag.refresh, 0);
      }
      updateTime();
    };
    bar.addEventListener('pointerup', (e) => release(e, true));
    bar.addEventListener('pointercancel', (e) => release(e, false));
    bar.addEventListener('pointerleave', () => { if (drag.pointer === null) hideTip(); });
    page.timeline = timeline.steps;
    updateTime();
  }

  // A press on the timeline scrubs: the playhead and the time follow the
  // pointer, the show seeks there every kDragSeekEvery ms while it moves and
  // once more where it is let go; the playhead stays there until the seek lands.
  const kDragSeekEvery = 250;
  const kDragSlop = 4;  // px a press may wander and still be a tap
  const drag = {pointer: null, refresh: 0, step: null, x: 0, moved: false, lastSeek: 0, landing: false};
  function pointerRefresh(e) {
    const box = byId('timeline').getBoundingClientRect();
    return Math.floor(timeline.length * Math.min(1, Math.max(0, (e.clientX - box.left) / box.width)));
  }
  function shownRefresh() {
    if (drag.landing && !(running() && Module._WebSeekRunning())) drag.landing = false;
    return drag.pointer !== null || drag.landing ? drag.refresh : Math.max(0, page.refresh());
  }
  page.scrubbing = () => drag.pointer !== null;

  const stepAt = (refresh) => timeline.steps.findLast?.((s) => s.first <= refresh) ??
      [...timeline.steps].reverse().find((s) => s.first <= refresh);

  function showTip(mark, text, x) {
    const tip = byId('tip');
    tip.textContent = text;
    tip.hidden = false;
    const width = byId('timeline').clientWidth;
    const left = mark ? mark.offsetLeft : x;
    tip.style.left = `${Math.min(width - tip.offsetWidth / 2, Math.max(tip.offsetWidth / 2, left))}px`;
  }
  function hideTip() { byId('tip').hidden = true; }

  function seekTo(refresh, step) {
    if (!running()) return;
    Module._WebSeekTo(refresh, step);
    showControls();
  }

  // The time, the playhead and the slider's values, on every display refresh.
  let shownSecond = -1;
  function updateTime() {
    if (page.firstShown === undefined && page.refresh() >= 0) page.firstShown = page.refresh();
    const refresh = shownRefresh();
    const fraction = timeline.length ? Math.min(1, refresh / timeline.length) : 0;
    byId('played').style.width = `${100 * fraction}%`;
    byId('playhead').style.left = `${100 * fraction}%`;
    const second = Math.floor(refresh / kRefreshesPerSecond);
    if (second === shownSecond) return;
    shownSecond = second;
    byId('time').textContent = `${clock(refresh)} / ${clock(timeline.length)}`;
    const s = stepAt(refresh);
    const bar = byId('timeline');
    bar.setAttribute('aria-valuenow', String(second));
    bar.setAttribute('aria-valuetext', `${s ? s.title + ', ' : ''}${clock(refresh)} of ${clock(timeline.length)}`);
  }
  function follow() {
    if (page.state !== 'running') return;
    updateTime();
    requestAnimationFrame(follow);
  }

  // The controls: shown on a move of the pointer or a tap, hidden when idle
  // while the show plays.
  let hideTimer = 0;
  function showControls() {
    document.body.dataset.controls = 'shown';
    clearTimeout(hideTimer);
    hideTimer = setTimeout(() => {
      if (running() && !page.paused()) document.body.dataset.controls = 'hidden';
    }, kControlsHide);
  }

  function reflect() {
    const paused = page.paused(), muted = page.muted();
    document.body.dataset.paused = paused ? '1' : '0';
    document.body.dataset.muted = muted ? '1' : '0';
    byId('play').setAttribute('aria-label', paused ? 'Play' : 'Pause');
    byId('play').title = paused ? 'Play (Space)' : 'Pause (Space)';
    byId('mute').setAttribute('aria-label', muted ? 'Unmute' : 'Mute');
    byId('mute').title = muted ? 'Unmute (M)' : 'Mute (M)';
    if (running()) byId('volume').value = String(Module._WebVolume());
  }

  // The viewer's actions, from the buttons and from the keys.
  const actions = {
    pause() {
      Module._WebSetPaused(page.paused() ? 0 : 1);
      reflect();
      announce(page.paused() ? 'Paused' : 'Playing');
      showNote(page.paused() ? 'paused' : 'playing', 1500);
    },
    mute() {
      Module._WebSetMuted(page.muted() ? 0 : 1);
      reflect();
      volumeNote();
    },
    volume(percent) {
      Module._WebSetMuted(0);
      Module._WebSetVolume(percent);
      reflect();
      volumeNote();
    },
    fullscreen() {
      if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
      else if (document.body.requestFullscreen) document.body.requestFullscreen().catch(() => {});
    },
  };
  function volumeNote() {
    const text = page.muted() ? 'muted' : `volume ${Module._WebVolume()}%`;
    showNote(text, 1500);
    announce(text);
  }

  // The window's viewer keys; the seek keys and F11 stay with the show's
  // own key handling, which takes them as the window does.
  const kKeys = {
    ' ': () => actions.pause(), p: () => actions.pause(), P: () => actions.pause(),
    m: () => actions.mute(), M: () => actions.mute(),
    '+': () => actions.volume(Module._WebVolume() + kVolumeStep),
    '=': () => actions.volume(Module._WebVolume() + kVolumeStep),
    '-': () => actions.volume(Module._WebVolume() - kVolumeStep),
    f: () => actions.fullscreen(), F: () => actions.fullscreen(),
  };
  addEventListener('keydown', (e) => {
    if (!running() || e.ctrlKey || e.metaKey || e.altKey) return;
    showControls();
    // Tab moves the focus, and Enter and Space work a focused button, as anywhere else.
    const onButton = e.target instanceof HTMLButtonElement && byId('player').contains(e.target);
    if (e.key === 'Tab' || (onButton && (e.key === 'Enter' || e.key === ' '))) {
      e.stopImmediatePropagation();
      return;
    }
    if (e.target === byId('volume') && e.key.startsWith('Arrow')) {
      e.stopImmediatePropagation();
      return;
    }
    const act = kKeys[e.key];
    if (!act) return;
    // Before the show's own handler, which would queue the key for the show.
    e.preventDefault();
    e.stopImmediatePropagation();
    const volumeKey = '+=-'.includes(e.key);
    if (!e.repeat || volumeKey) act();
  }, true);

  function copyLink() {
    const link = `${location.origin}${location.pathname}${location.search}#t=${linkTime(page.refresh())}`;
    const done = () => { showNote(`Link copied: ${link}`, 3000); announce('Link copied'); };
    if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(link).then(done, () => showNote(link, 8000));
    else showNote(link, 8000);
    page.copiedLink = link;
    history.replaceState(null, '', link);
  }

  function fail(text) {
    if (page.state === 'failed' || page.state === 'ended') return;
    setState('failed');
    say(text, 'error');
    byId('start').disabled = true;
    byId('loading').hidden = true;
  }

  // A file of the site that did not come, named.
  function missing(what) {
    const file = kSiteFiles.find((name) => String(what).includes(name)) ||
        (/wasm/i.test(String(what)) ? 'index.wasm' : null);
    return file ? `The show could not be loaded: ${file} is missing from the site, or the server did not send it.`
                : `The show could not be loaded: ${what || 'a file is missing'}`;
  }

  // The runtime hands the environment over one byte per character, so a
  // value goes as its UTF-8 bytes, one character each.
  const utf8Bytes = (text) =>
      Array.from(new TextEncoder().encode(text), (b) => String.fromCharCode(b)).join('');

  function applySettings() {
    for (const name of kSettings)
      if (params.has(name)) Module.ENV[name] = utf8Bytes(params.get(name));
  }

  async function openAudio() {
    if (typeof AudioContext !== 'function' || typeof AudioWorkletNode !== 'function') {
      note('This browser has no Web Audio worklets, so the show plays without music.');
      return null;
    }
    let context;
    try {
      context = new AudioContext({sampleRate: kSampleRate, latencyHint: 'playback'});
      const resumed = context.resume();
      await context.audioWorklet.addModule('audio-worklet.js');
      await Promise.race([resumed, new Promise((done) => setTimeout(done, 1000))]);
    } catch (e) {
      note(`Sound could not be started (${e.message}), so the show plays without music.`);
      if (context) context.close();
      return null;
    }
    if (context.state !== 'running') {
      note('The browser kept the sound off until a click on the page, so the show plays without music.');
      context.close();
      return null;
    }
    return context;
  }

  // Both ways into a run of the show, the first and play-again: the run
  // counted and the player shown.
  function enterRunning() {
    ++page.runs;
    setState('running');
    byId('screen').focus();
    reflect();
    showControls();
    follow();
  }

  async function start() {
    if (page.state !== 'ready') return;
    setState('starting');
    say('Starting…');
    if (Module._WebFullscreenWanted() && document.body.requestFullscreen)
      document.body.requestFullscreen().catch(() => {});
    if (params.get('audio') !== '0') Module.audioContext = await openAudio();
    await timelineLoaded;  // a step past the show's last is no place to start
    const link = page.runs === 0 ? deepLink(location.hash) : null;
    if (link) Module._WebStartAt(link.refresh, link.step);
    enterRunning();
    Module.callMain([]);
  }

  function ended(code) {
    if (page.state === 'ended') return;
    if (Module.audioContext) Module.audioContext.close();
    Module.exited = true;
    page.exitCode = code;
    document.body.dataset.exitCode = String(code);
    setState('ended');
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    say(code === 0 ? 'The show ended.' : `The show ended with exit code ${code}.`, code === 0 ? '' : 'error');
    announce(byId('message').textContent);
    byId('console').textContent = printed.join('\n');
    byId('console').hidden = printed.length === 0;
    byId('about').hidden = true;
    byId('loading').hidden = true;
    byId('start').textContent = 'Play again';
    byId('start').disabled = false;
    byId('start').onclick = playAgain;
    byId('start').focus();
  }

  // The program waits at the end of its show, so it runs the show anew in
  // this instance: nothing is downloaded or compiled again.
  async function playAgain() {
    if (page.state !== 'ended') return;
    byId('start').disabled = true;
    printed.length = 0;
    page.firstShown = undefined;
    byId('console').hidden = true;
    byId('screen').hidden = false;
    delete document.body.dataset.exitCode;
    page.exitCode = null;
    setState('starting');
    say('Starting again…');
    history.replaceState(null, '', location.pathname + location.search);
    if (params.get('audio') !== '0') Module.audioContext = await openAudio();
    Module.exited = false;
    Module.presentedRefresh = undefined;  // the last run's, until the new one draws
    enterRunning();
    Module._WebPlayAgain();
  }

  function makeModule(onReady) {
    return {
      canvas: byId('screen'),
      fullscreenElement: document.body,
      noInitialRun: true,
      preRun: [applySettings],
      // No terminal: the program reads nothing and offers no sound set-up.
      stdin: () => null,
      print: (line) => printed.push(line),
      printErr: (line) => console.warn(line),
      setStatus: (text) => {
        const m = /\((\d+)\/(\d+)\)/.exec(text);
        if (!m || page.state !== 'loading') return;
        const [loaded, total] = [Number(m[1]), Number(m[2])];
        byId('loading').value = loaded / total;
        say(`Loading the show… ${megabytes(loaded)} of ${megabytes(total)}`);
      },
      onRuntimeInitialized: () => {
        setState('ready');
        say('Ready.');
        byId('loading').hidden = true;
        byId('start').textContent = 'Start the show';
        byId('start').onclick = start;
        byId('start').disabled = false;
        onReady();
      },
      onScreenClose: () => { byId('screen').hidden = true; },
      // Where a seek has come while it runs, and where it arrived.
      onSeekNote: (text, seeking) => {
        page.seekNote = text;
        showNote(page.seekNote, seeking ? 0 : 1500);
        if (!seeking) announce(text);
      },
      onShowEnd: ended,
      onExit: ended,
      onAbort: (what) => (page.state === 'loading' ? fail(missing(what)) : fail(`The show stopped: ${what}`)),
    };
  }

  // The download's size and the build's version, written beside the page.
  async function loadSiteInfo() {
    try {
      const info = await (await fetch('site.json')).json();
      page.site = info;
      byId('size').textContent = `Download: ${megabytes(info.bytes)} (the pictures, the music and the program)`;
      byId('size').hidden = false;
    } catch (e) {}
  }

  // Once loaded, the page plays offline too and can be installed.
  function registerWorker() {
    if (!('serviceWorker' in navigator) || !isSecureContext) return;
    page.worker = navigator.serviceWorker.register('service-worker.js').then(
        () => navigator.serviceWorker.ready).then(() => true, (e) => { console.warn(`offline copy: ${e.message}`); return false; });
  }

  byId('play').onclick = () => running() && actions.pause();
  byId('mute').onclick = () => running() && actions.mute();
  byId('volume').oninput = () => running() && actions.volume(Number(byId('volume').value));
  byId('fullscreen').onclick = () => actions.fullscreen();
  byId('copy-link').onclick = copyLink;
  for (const event of ['pointermove', 'pointerdown'])
    addEventListener(event, () => { if (running()) showControls(); });
  byId('stage').addEventListener('click', () => byId('screen').focus());
  addEventListener('hashchange', () => {
    const link = deepLink(location.hash);
    if (link && running()) seekTo(link.refresh, link.step);
  });

  if (location.protocol === 'file:') {
    fail('This page was opened as a file, and browsers load the show only from a web server. ' +
         'Serve the folder, for example with scripts/serve-web.sh, and open the address it prints.');
    Module = {noInitialRun: true, onAbort: () => {}, print: () => {}, printErr: () => {}};
    return;
  }
  if (typeof WebAssembly !== 'object') {
    fail('This browser cannot run WebAssembly, which the show needs: try a current Firefox, ' +
         'Chrome, Edge or Safari.');
    Module = {noInitialRun: true, onAbort: () => {}};
    return;
  }

  byId('start').onclick = start;
  timelineLoaded = loadTimeline();
  loadSiteInfo();
  registerWorker();
  Module = makeModule(() => { if (params.get('autostart') === '1') start(); });
  addEventListener('error', (e) => {
    if (page.state !== 'loading') return;
    fail(missing(e.message || (e.target && (e.target.src || e.target.href))));
  }, true);
  addEventListener('unhandledrejection', (e) => {
    if (page.state === 'loading') fail(missing(e.reason && (e.reason.message || e.reason)));
  });
})();
