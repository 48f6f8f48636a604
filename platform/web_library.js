// The script half of the web backend: the show's clock on the page's time,
// the canvas, the keys and the Web Audio output. The page hands over its
// canvas (Module.canvas), the element to make fullscreen
// (Module.fullscreenElement) and, when sound may play, a running
// AudioContext whose worklet module is loaded (Module.audioContext).

mergeInto(LibraryManager.library, {
  // Show time stands still while the page is hidden, so the show pauses
  // there and goes on where it was; the sound pauses with it.
  $WebClock: {
    hiddenTotal: 0,
    hiddenSince: null,
    now: function () {
      var t = performance.now();
      return t - WebClock.hiddenTotal - (WebClock.hiddenSince === null ? 0 : t - WebClock.hiddenSince);
    },
    onVisibility: function () {
      var t = performance.now();
      if (document.hidden && WebClock.hiddenSince === null) {
        WebClock.hiddenSince = t;
        WebAudio.pause();
      } else if (!document.hidden && WebClock.hiddenSince !== null) {
        WebClock.hiddenTotal += t - WebClock.hiddenSince;
        WebClock.hiddenSince = null;
        WebAudio.unpause();
      }
    },
    init: function () {
      if (typeof document != 'undefined') document.addEventListener('visibilitychange', WebClock.onVisibility);
    },
  },
  $WebClock__deps: ['$WebAudio'],
  $WebClock__postset: 'WebClock.init();',

  // Where the picture goes in a canvas of outW x outH, and the sharp step
  // before it: the window's own layout, computed by the program.
  $WebLayout: {
    layout: function (outW, outH, squarePixels, integerScale) {
      var p = _WebPictureLayout(outW, outH, squarePixels ? 1 : 0, integerScale ? 1 : 0) >> 2;
      return {x: HEAP32[p], y: HEAP32[p + 1], w: HEAP32[p + 2], h: HEAP32[p + 3],
              sharpW: HEAP32[p + 4], sharpH: HEAP32[p + 5], smooth: HEAP32[p + 6] != 0};
    },
  },
  // The page's tests read the layout the canvas is drawn with.
  $WebLayout__postset: "Module['pictureLayout'] = function (w, h, s, i) { return WebLayout.layout(w, h, s, i); };",

  // The canvas: the latest presented frame is drawn on the display's own
  // refresh, so any monitor rate shows the show's 70 Hz timing as it is.
  $WebScreen__deps: ['$WebLayout', '$WebKeys'],
  $WebScreen: {
    canvas: null,
    context: null,
    frameCanvas: null,  // 640 x 400, the screen through the DAC
    sharpCanvas: null,  // a whole multiple of it, drawn without smoothing
    image: null,
    framePointer: 0,
    frameRefresh: -1,
    drawnRefresh: -1,
    dirty: false,
    holdLanding: false,  // the landing picture is on the canvas; the next display refresh keeps it
    squarePixels: false,
    integerScale: false,
    animation: 0,
    open: function (squarePixels, integerScale, seekKeys) {
      var canvas = Module['canvas'] || (typeof document != 'undefined' && document.querySelector('canvas'));
      if (!canvas || !canvas.getContext) return false;
      WebScreen.canvas = canvas;
      WebScreen.context = canvas.getContext('2d');
      if (!WebScreen.context) return false;
      WebScreen.frameCanvas = document.createElement('canvas');
      WebScreen.frameCanvas.width = 640;
      WebScreen.frameCanvas.height = 400;
      WebScreen.image = WebScreen.frameCanvas.getContext('2d').createImageData(640, 400);
      WebScreen.sharpCanvas = document.createElement('canvas');
      WebScreen.squarePixels = squarePixels;
      WebScreen.integerScale = integerScale;
      WebScreen.dirty = WebScreen.holdLanding = false;
      WebScreen.frameRefresh = WebScreen.drawnRefresh = -1;
      WebKeys.seekKeys = seekKeys;
      WebKeys.listen(true);
      WebScreen.animation = requestAnimationFrame(WebScreen.draw);
      if (Module['onScreenOpen']) Module['onScreenOpen']();
      return true;
    },
    close: function () {
      if (WebScreen.animation) cancelAnimationFrame(WebScreen.animation);
      WebScreen.animation = 0;
      WebKeys.listen(false);
      if (WebScreen.canvas) WebScreen.context.clearRect(0, 0, WebScreen.canvas.width, WebScreen.canvas.height);
      if (Module['onScreenClose']) Module['onScreenClose']();
    },
    show: function (pointer, refresh) {
      WebScreen.framePointer = pointer;
      WebScreen.frameRefresh = refresh;
      WebScreen.dirty = true;
    },
    draw: function () {
      WebScreen.animation = requestAnimationFrame(WebScreen.draw);
      var canvas = WebScreen.canvas;
      var ratio = window.devicePixelRatio || 1;
      var w = Math.max(1, Math.round(canvas.clientWidth * ratio));
      var h = Math.max(1, Math.round(canvas.clientHeight * ratio));
      var resized = canvas.width != w || canvas.height != h;
      if (resized) {
        canvas.width = w;
        canvas.height = h;
      }
      var held = WebScreen.holdLanding;
      WebScreen.holdLanding = false;
      if ((!WebScreen.dirty || held) && !resized) return;
      if (WebScreen.dirty && !held) WebScreen.take();
      WebScreen.paint();
    },
    take: function () {
      WebScreen.image.data.set(HEAPU8.subarray(WebScreen.framePointer, WebScreen.framePointer + 640 * 400 * 4));
      WebScreen.frameCanvas.getContext('2d').putImageData(WebScreen.image, 0, 0);
      WebScreen.drawnRefresh = Module['presentedRefresh'] = WebScreen.frameRefresh;
      Module['framesDrawn'] = (Module['framesDrawn'] || 0) + 1;
      WebScreen.dirty = false;
    },
    // Where a seek lands is the picture the viewer asked for: it is drawn
    // at once and stays for a display refresh, though a busy page may
    // already have the show's next refresh waiting by then.
    land: function () {
      if (!WebScreen.canvas || !WebScreen.dirty) return;
      WebScreen.take();
      WebScreen.paint();
      WebScreen.holdLanding = true;
    },
    // Sharp-bilinear: nearest-neighbour up to the largest whole multiple
    // that fits, then smooth to the final size, so pixels stay crisp and rows even.
    paint: function () {
      var canvas = WebScreen.canvas, context = WebScreen.context;
      var rect = WebLayout.layout(canvas.width, canvas.height, WebScreen.squarePixels, WebScreen.integerScale);
      var source = WebScreen.frameCanvas;
      if (rect.sharpW) {
        var sharp = WebScreen.sharpCanvas;
        if (sharp.width != rect.sharpW || sharp.height != rect.sharpH) {
          sharp.width = rect.sharpW;
          sharp.height = rect.sharpH;
        }
        var sharpContext = sharp.getContext('2d');
        sharpContext.imageSmoothingEnabled = false;
        sharpContext.drawImage(source, 0, 0, sharp.width, sharp.height);
        source = sharp;
      }
      context.fillStyle = '#000';
      context.fillRect(0, 0, canvas.width, canvas.height);
      context.imageSmoothingEnabled = rect.smooth;
      context.imageSmoothingQuality = 'low';
      context.drawImage(source, rect.x, rect.y, rect.w, rect.h);
    },
  },

  // Keys as the show knows them: ASCII where there is one. F11 and
  // Alt+Enter toggle fullscreen and the seek keys seek; neither is passed
  // on, and nor is a key of the show typed while a seek runs.
  $WebKeys: {
    queue: [],
    seekKeys: [],  // the program's seek keys, handed back by their place in this list
    code: function (e) {
      if (e.key == 'Escape') return 27;
      if (e.key == 'Enter') return 13;
      if (e.key == 'Backspace') return 8;
      if (e.key == 'Tab') return 9;
      if (e.key.length == 1 && e.key.charCodeAt(0) < 128) return e.key.toLowerCase().charCodeAt(0);
      return 0;
    },
    onKeyDown: function (e) {
      if (e.ctrlKey || e.metaKey) return;  // the browser's own shortcuts
      if (e.key == 'F11' || (e.key == 'Enter' && e.altKey)) {
        e.preventDefault();
        if (!e.repeat) WebKeys.toggleFullscreen();
        return;
      }
      var seek = WebKeys.seekKeys.indexOf(e.key);
      if (seek >= 0) {
        e.preventDefault();
        _WebSeekKey(seek, e.repeat ? 1 : 0);
        return;
      }
      var code = WebKeys.code(e);
      if (!code) return;
      e.preventDefault();
      if (!_WebSeekRunning()) WebKeys.queue.push(code);
    },
    toggleFullscreen: function () {
      if (document.fullscreenElement) {
        document.exitFullscreen();
        return;
      }
      var target = Module['fullscreenElement'] || WebScreen.canvas;
      if (target && target.requestFullscreen) target.requestFullscreen().catch(function () {});
    },
    listen: function (on) {
      WebKeys.queue = [];
      if (on) window.addEventListener('keydown', WebKeys.onKeyDown);
      else window.removeEventListener('keydown', WebKeys.onKeyDown);
    },
  },

  // The output: an AudioWorkletNode ("demo-music", web_audio_worklet.js)
  // that asks for frames when its queue runs low.
  $WebAudio: {
    node: null,
    channels: 2,
    bits: 16,
    context: function () {
      var context = Module['audioContext'];
      return context && context.state != 'closed' ? context : null;
    },
    open: function (channels, bits) {
      var context = WebAudio.context();
      if (!context) return false;
      try {
        WebAudio.node = new AudioWorkletNode(context, 'demo-music',
            {numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2]});
      } catch (e) {
        return false;
      }
      WebAudio.channels = channels;
      WebAudio.bits = bits;
      WebAudio.node.port.onmessage = function (e) {
        if (e.data.need) WebAudio.serve(e.data.need);
        if (e.data.underrun) Module['audioUnderrunFrames'] = (Module['audioUnderrunFrames'] || 0) + e.data.underrun;
      };
      WebAudio.node.connect(context.destination);
      Module['audioNode'] = WebAudio.node;  // the page's tests listen to what it plays
      return true;
    },
    // `frames` frames from the pull callback, as float channels for the worklet.
    serve: function (frames) {
      if (!WebAudio.node) return;
      var pointer = _WebAudioPull(frames);
      var left = new Float32Array(pointer ? frames : 0), right = new Float32Array(pointer ? frames : 0);
      if (pointer) {
        var stereo = WebAudio.channels == 2;
        var samples = WebAudio.bits == 16 ? HEAP16.subarray(pointer >> 1, (pointer >> 1) + frames * WebAudio.channels)
                                          : HEAPU8.subarray(pointer, pointer + frames * WebAudio.channels);
        var scale = WebAudio.bits == 16 ? 1 / 32768 : 1 / 128, bias = WebAudio.bits == 16 ? 0 : 128;
        for (var i = 0; i < frames; ++i) {
          left[i] = (samples[stereo ? 2 * i : i] - bias) * scale;
          right[i] = (samples[stereo ? 2 * i + 1 : i] - bias) * scale;
        }
      }
      Module['audioFramesServed'] = (Module['audioFramesServed'] || 0) + left.length;
      WebAudio.node.port.postMessage({left: left, right: right}, [left.buffer, right.buffer]);
    },
    resume: function () {
      if (!WebAudio.node) return;
      WebAudio.node.port.postMessage({start: true});
      WebAudio.unpause();
    },
    close: function () {
      if (!WebAudio.node) return;
      WebAudio.node.port.postMessage({stop: true});
      WebAudio.node.port.onmessage = null;
      WebAudio.node.disconnect();
      WebAudio.node = null;
    },
    pause: function () {
      var context = WebAudio.context();
      if (context && context.state == 'running') context.suspend();
    },
    unpause: function () {
      var context = WebAudio.context();
      if (context && context.state == 'suspended' && !(typeof document != 'undefined' && document.hidden)) context.resume();
    },
  },

  webShowTime__deps: ['$WebClock'],
  webShowTime: function () { return WebClock.now(); },
  webScreenOpen__deps: ['$WebScreen'],
  webScreenOpen: function (squarePixels, integerScale, seekKeys) {
    return WebScreen.open(!!squarePixels, !!integerScale, UTF8ToString(seekKeys).split(' '));
  },
  webScreenClose__deps: ['$WebScreen'],
  webScreenClose: function () { WebScreen.close(); },
  webShowFrame__deps: ['$WebScreen'],
  webShowFrame: function (pointer, refresh) { WebScreen.show(pointer, refresh); },
  webKeyCount__deps: ['$WebKeys'],
  webKeyCount: function () { return WebKeys.queue.length; },
  // "seeking: boat on water, 0:12.3" while a seek runs, "boat on water, 0:12.3" where it arrived.
  webSeekNote__deps: ['$WebScreen'],
  webSeekNote: function (note, seeking) {
    if (!seeking) WebScreen.land();
    if (Module['onSeekNote']) Module['onSeekNote'](UTF8ToString(note), !!seeking);
  },
  webKeyPop__deps: ['$WebKeys'],
  webKeyPop: function () { return WebKeys.queue.length ? WebKeys.queue.shift() : -1; },
  webAudioAvailable__deps: ['$WebAudio'],
  webAudioAvailable: function (rate) {
    var context = WebAudio.context();
    return !!context && context.state == 'running' && (rate == 0 || context.sampleRate == rate);
  },
  webAudioOpen__deps: ['$WebAudio'],
  webAudioOpen: function (channels, bits) { return WebAudio.open(channels, bits); },
  webAudioResume__deps: ['$WebAudio'],
  webAudioResume: function () { WebAudio.resume(); },
  webAudioClose__deps: ['$WebAudio'],
  webAudioClose: function () { WebAudio.close(); },
});
