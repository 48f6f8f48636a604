// The page around the show: loading, the start button (browsers let sound
// start only after a gesture), the sound set-up, the settings taken from the
// address, fullscreen, and the closing text once the show is over.
//
// Address options: autostart=1 starts at once, audio=0 plays without sound,
// and the program's own settings (DEMO_CONTACT1=..., DEMO_ASPECT=square, ...)
// are passed to it as its environment. window.demoPage tells how it goes.
'use strict';

var Module;

(() => {
  const kSettings = ['DEMO_CONTACT1', 'DEMO_CONTACT2', 'DEMO_START_TICKS', 'DEMO_ASPECT',
                     'DEMO_SCALING', 'DEMO_FULLSCREEN'];
  const kSampleRate = 44100;  // the sound layer's rate; the browser converts to the device's
  const params = new URLSearchParams(location.search);
  const byId = (id) => document.getElementById(id);
  const printed = [];

  const page = {
    state: 'loading',
    exitCode: null,
    printed,
    notes: [],
    step: () => (Module.calledRun ? Module._WebShowStep() : 0),
    refresh: () => (Module.presentedRefresh === undefined ? -1 : Module.presentedRefresh),
  };
  window.demoPage = page;

  function setState(state) {
    page.state = state;
    document.body.dataset.state = state;
  }

  function say(text, kind = '') {
    byId('message').textContent = text;
    byId('message').dataset.kind = kind;
  }

  // A remark shown over the running show for a while, such as why there is no sound.
  function note(text) {
    page.notes.push(text);
    showNote(text, 8000);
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

  // The timeline under the picture: the steps marked where they begin (the
  // native timeline written beside the page), what has played, and a click
  // seeks: on a mark to its step, elsewhere to that moment.
  const timeline = {steps: [], length: 0};

  async function loadTimeline() {
    try {
      const text = await (await fetch('timeline.txt')).text();
      for (const line of text.split('\n')) {
        const m = /^(\d+) "(.*)" (\d+) (\d+) \d+$/.exec(line);
        if (m) timeline.steps.push({step: Number(m[1]), name: m[2], first: Number(m[3]), last: Number(m[4])});
      }
    } catch (e) {
      return;
    }
    if (!timeline.steps.length) return;
    timeline.length = timeline.steps[timeline.steps.length - 1].last + 1;
    const bar = byId('timeline');
    for (const s of timeline.steps) {
      const mark = document.createElement('button');
      mark.type = 'button';
      mark.title = `${s.step} ${s.name}`;
      mark.style.left = `${(100 * s.first) / timeline.length}%`;
      mark.onclick = (e) => {
        e.stopPropagation();
        Module._WebSeekTo(0, s.step);
        byId('screen').focus();
      };
      bar.appendChild(mark);
    }
    bar.onclick = (e) => {
      const box = bar.getBoundingClientRect();
      Module._WebSeekTo(Math.floor((timeline.length * (e.clientX - box.left)) / box.width), 0);
      byId('screen').focus();
    };
    const played = byId('played');
    const follow = () => {
      if (page.state !== 'running') return;
      played.style.width = `${Math.min(100, (100 * Math.max(0, page.refresh())) / timeline.length)}%`;
      requestAnimationFrame(follow);
    };
    page.timeline = timeline.steps;
    page.onRunning = follow;
    if (page.state === 'running') follow();
  }

  function fail(text) {
    if (page.state === 'failed' || page.state === 'ended') return;
    setState('failed');
    say(text, 'error');
    byId('start').disabled = true;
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

  async function start() {
    if (page.state !== 'ready') return;
    setState('starting');
    say('Starting…');
    if (params.get('DEMO_FULLSCREEN') === '1' && byId('stage').requestFullscreen)
      byId('stage').requestFullscreen().catch(() => {});
    if (params.get('audio') !== '0') Module.audioContext = await openAudio();
    setState('running');
    byId('screen').focus();
    if (page.onRunning) page.onRunning();
    Module.callMain([]);
  }

  function ended(code) {
    if (Module.audioContext) Module.audioContext.close();
    page.exitCode = code;
    document.body.dataset.exitCode = String(code);
    setState('ended');
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    say(code === 0 ? 'The show is over.' : `The show ended with exit code ${code}.`,
        code === 0 ? '' : 'error');
    byId('console').textContent = printed.join('\n');
    byId('console').hidden = printed.length === 0;
    byId('about').hidden = true;
    byId('start').textContent = 'Play again';
    byId('start').disabled = false;
    byId('start').onclick = () => location.reload();
  }

  byId('start').onclick = start;
  loadTimeline();
  byId('fullscreen').onclick = () => byId('stage').requestFullscreen().catch(() => {});

  if (typeof WebAssembly !== 'object') {
    fail('This browser cannot run WebAssembly, which the show needs: try a current Firefox, ' +
         'Chrome, Edge or Safari.');
    Module = {noInitialRun: true, onAbort: () => {}};
    return;
  }

  Module = {
    canvas: byId('screen'),
    fullscreenElement: byId('stage'),
    noInitialRun: true,
    preRun: [applySettings],
    // No terminal: the program reads nothing and offers no sound set-up.
    stdin: () => null,
    print: (line) => printed.push(line),
    printErr: (line) => console.warn(line),
    setStatus: (text) => {
      const m = /\((\d+)\/(\d+)\)/.exec(text);
      if (m && page.state === 'loading')
        say(`Loading the show… ${Math.round((100 * Number(m[1])) / Number(m[2]))}%`);
    },
    onRuntimeInitialized: () => {
      setState('ready');
      say('Ready.');
      byId('start').disabled = false;
      if (params.get('autostart') === '1') start();
    },
    onScreenClose: () => { byId('screen').hidden = true; },
    // Where a seek has come while it runs, and where it arrived.
    onSeekNote: (text, seeking) => {
      page.seekNote = text;
      showNote(page.seekNote, seeking ? 0 : 1500);
    },
    onExit: ended,
    onAbort: (what) => fail(page.state === 'loading' ? `The show could not be loaded: ${what}`
                                                      : `The show stopped: ${what}`),
  };
  addEventListener('error', (e) => {
    if (page.state === 'loading') fail(`The show could not be loaded: ${e.message || 'a file is missing'}`);
  }, true);
})();
