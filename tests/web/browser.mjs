// Headless Chromium driven over its DevTools protocol on a pipe: start it,
// open a page, evaluate script in it, send keys. No other package needed.
import {spawn} from 'node:child_process';
import {accessSync, constants, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {delimiter, join} from 'node:path';

// DEMO_CHROMIUM names the browser; else the first chromium on PATH.
export function findChromium() {
  if (process.env.DEMO_CHROMIUM) return process.env.DEMO_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch {}
    }
  }
  return null;
}

export async function launch(executable) {
  const profile = mkdtempSync(join(tmpdir(), 'demo-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--remote-debugging-pipe',
    '--autoplay-policy=no-user-gesture-required', '--mute-audio',
    // A page in the background must not be slowed: the show runs in real time.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    'about:blank',
  ];
  // Chromium refuses to start as root without this, and turns its own protection off with it.
  if (process.getuid?.() === 0) args.unshift('--no-sandbox');
  const child = spawn(executable, args, {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
  let log = '';
  child.stderr.on('data', (d) => { log = (log + d).slice(-20000); });
  const browser = new Browser(child, profile, () => log);
  await browser.ready();
  return browser;
}

class Browser {
  constructor(child, profile, log) {
    this.child = child;
    this.profile = profile;
    this.log = log;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      for (let end; (end = buffer.indexOf(0)) >= 0; buffer = buffer.subarray(end + 1))
        this.receive(JSON.parse(buffer.subarray(0, end).toString('utf8')));
    });
    this.exited = new Promise((done) => child.once('exit', done));
    this.exited.then(() => {
      for (const {fail} of this.pending.values()) fail(new Error(`chromium exited\n${this.log()}`));
      this.pending.clear();
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const call = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (!call) return;
      if (message.error) call.fail(new Error(`${call.method}: ${message.error.message}`));
      else call.done(message.result);
    } else {
      for (const listener of this.listeners) listener(message);
    }
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = {id, method, params};
    if (sessionId) message.sessionId = sessionId;
    return new Promise((done, fail) => {
      this.pending.set(id, {done, fail, method});
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  async ready() {
    await this.send('Browser.getVersion');
  }

  // A new tab of width x height CSS pixels at one device pixel per CSS
  // pixel; `touch`: a phone's, with a touch screen and no mouse.
  async newPage(width, height, {touch = false} = {}) {
    const {targetId} = await this.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(this, sessionId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Emulation.setDeviceMetricsOverride',
                    {width, height, deviceScaleFactor: 1, mobile: touch});
    if (touch) await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
    await page.send('Emulation.setFocusEmulationEnabled', {enabled: true});
    return page;
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise((done) => setTimeout(done, 3000))]);
    } catch {}
    if (this.child.exitCode === null) this.child.kill('SIGKILL');
    await this.exited;
    // Its helper processes may still be writing there for a moment.
    try {
      rmSync(this.profile, {recursive: true, force: true, maxRetries: 20, retryDelay: 100});
    } catch {}
  }
}

class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.console = [];
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled')
        this.console.push(message.params.args.map((a) => a.value ?? a.description).join(' '));
      if (message.method === 'Runtime.exceptionThrown')
        this.console.push(`exception: ${message.params.exceptionDetails.exception?.description ??
                          message.params.exceptionDetails.text}`);
    });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  async goto(url) {
    await this.send('Page.navigate', {url});
  }

  // The value of an expression (awaited when it is a promise), as JSON.
  async evaluate(expression) {
    const {result, exceptionDetails} = await this.send('Runtime.evaluate',
        {expression, awaitPromise: true, returnByValue: true});
    if (exceptionDetails)
      throw new Error(`in page: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  // Polls until `expression` is truthy (a page still loading may not know
  // its names yet); its value, or an error after `seconds`.
  async waitFor(expression, seconds, what) {
    const until = Date.now() + seconds * 1000;
    for (let last = null;;) {
      try {
        const value = await this.evaluate(expression);
        if (value) return value;
      } catch (e) {
        last = e;
      }
      if (Date.now() > until) {
        throw new Error(`timed out after ${seconds} s waiting for ${what}` +
                        (last ? ` (last: ${last.message})` : ''));
      }
      await new Promise((done) => setTimeout(done, 50));
    }
  }

  // A PNG of the viewport, as bytes.
  async screenshot() {
    const {data} = await this.send('Page.captureScreenshot', {format: 'png'});
    return Buffer.from(data, 'base64');
  }

  // A click, or on a touch screen a tap, at (x, y) in CSS pixels.
  async click(x, y, touch = false) {
    if (touch) {
      await this.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
      await this.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
      return;
    }
    await this.send('Input.dispatchMouseEvent', {type: 'mouseMoved', x, y});
    await this.send('Input.dispatchMouseEvent', {type: 'mousePressed', x, y, button: 'left', clickCount: 1});
    await this.send('Input.dispatchMouseEvent', {type: 'mouseReleased', x, y, button: 'left', clickCount: 1});
  }

  async moveMouse(x, y) {
    await this.send('Input.dispatchMouseEvent', {type: 'mouseMoved', x, y});
  }

  async pressKey(key, code, keyCode) {
    const event = {key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode};
    await this.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', ...event});
    await this.send('Input.dispatchKeyEvent', {type: 'keyUp', ...event});
  }
}
