// WebKitGTK's MiniBrowser, the engine of Safari, driven over WebDriver (Debian's WebKitWebDriver)
// on the X display the test runs on, behind the part of puppeteer's Browser and Page that the
// browser tests use. One page at a time: the session's window, a page again once the last has
// closed. The mouse is the display's own, moved and pressed with xdotool: a right button sent
// through WebDriver's actions reaches the page as a left one, and a chord needs both buttons on one
// pointer. The keyboard goes through WebDriver. The page's console is not reported.
import {execFile, spawn} from 'node:child_process';
import fs from 'node:fs';
import process from 'node:process';
import {promisify} from 'node:util';
import {FreePort, WaitFor} from './wait.mjs';

const MiniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const run = promisify(execFile);

// WebDriver's code points of the keys the tests press, by puppeteer's names.
const Keys = {
  Enter: '\uE007', Tab: '\uE004', Escape: '\uE00C', Backspace: '\uE003', End: '\uE010',
  Home: '\uE011', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014',
  ArrowDown: '\uE015', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A', F10: '\uE03A',
};
const XButtons = {left: 1, middle: 2, right: 3};
// How WebDriver names an element it found.
const ElementKey = 'element-6066-11e4-a52e-4f735466cecf';

class Session {
  constructor(base, id) {
    this.base = base;
    this.id = id;
  }

  async send(method, path, body) {
    const response = await fetch(`${this.base}/session/${this.id}${path}`, {
      method, headers: {'content-type': 'application/json'},
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const {value} = await response.json();
    if (value && value.error) throw new Error(`WebDriver ${path}: ${value.error}: ${value.message}`);
    return value;
  }
}

// The function run in the page with its arguments; its result, awaited, comes back through
// WebDriver's JSON, so only plain values cross. Its source is the script's own, not eval's, which
// a page's content policy may refuse.
const EvaluateScript = (source) => `
  const done = arguments[arguments.length - 1];
  const [args] = arguments;
  Promise.resolve().then(() => (${source})(...args)).then(
    (value) => done({value: value === undefined ? null : value}),
    (error) => done({error: String(error && error.stack || error)}));`;

class Mouse {
  constructor(page) {
    this.page = page;
    this.at = null;
  }

  async move(x, y, {steps = 1} = {}) {
    const from = this.at ?? {x, y};
    for (let step = 1; step <= steps; step++) {
      await this.page.pointer('mousemove', from.x + (x - from.x) * step / steps,
                              from.y + (y - from.y) * step / steps);
    }
    this.at = {x, y};
  }

  async down({button = 'left'} = {}) {
    await this.page.pointer('mousedown', this.at.x, this.at.y, XButtons[button]);
  }

  async up({button = 'left'} = {}) {
    await this.page.pointer('mouseup', this.at.x, this.at.y, XButtons[button]);
  }

  async click(x, y, {button = 'left'} = {}) {
    await this.move(x, y);
    await this.down({button});
    await this.up({button});
  }
}

// A key held down goes down with each key pressed while it is held, and up after it, in one
// sequence of actions: the driver keeps no key down from one sequence to the next. Let go with
// no key pressed meanwhile, it goes down and up alone.
class Keyboard {
  constructor(page) {
    this.page = page;
    this.held = [];  // {value, pressedWith}
  }

  async send(...actions) {
    await this.page.session.send('POST', '/actions',
                                 {actions: [{type: 'key', id: 'keyboard', actions}]});
  }

  down(key) {
    this.held.push({value: Keys[key] ?? key, pressedWith: false});
  }

  async up(key) {
    const value = Keys[key] ?? key;
    const held = this.held.find((down) => down.value === value);
    this.held = this.held.filter((down) => down !== held);
    if (held && !held.pressedWith) await this.send({type: 'keyDown', value}, {type: 'keyUp', value});
  }

  async press(key) {
    const value = Keys[key] ?? key;
    const held = this.held.map((down) => down.value);
    for (const down of this.held) down.pressedWith = true;
    await this.send(...held.map((down) => ({type: 'keyDown', value: down})),
                    {type: 'keyDown', value}, {type: 'keyUp', value},
                    ...held.reverse().map((down) => ({type: 'keyUp', value: down})));
  }

  async type(text) {
    for (const character of text) await this.press(character);
  }
}

class WebKitPage {
  constructor(browser) {
    this.browser = browser;
    this.session = browser.session;
    this.mouse = new Mouse(this);
    this.keyboard = new Keyboard(this);
    this.origin = null;  // the page's client (0, 0) on the display, in the display's pixels
    this.pointerAt = null;  // where the display's pointer was last put
  }

  on() {}

  async goto(url) {
    await this.session.send('POST', '/url', {url});
  }

  async reload() {
    await this.session.send('POST', '/refresh', {});
  }

  async evaluate(fn, ...args) {
    const source = typeof fn === 'function' ? fn.toString() : `() => (${fn})`;
    const result = await this.session.send('POST', '/execute/async',
                                           {script: EvaluateScript(source), args: [args]});
    if (result.error) throw new Error(`evaluate: ${result.error}`);
    return result.value;
  }

  // The viewport's size, as the window's less what the browser's own parts take.
  async setViewport({width, height}) {
    const inner = await this.evaluate(() => [innerWidth, innerHeight]);
    const outer = await this.session.send('GET', '/window/rect');
    await this.session.send('POST', '/window/rect', {
      x: 0, y: 0, width: width + outer.width - inner[0], height: height + outer.height - inner[1],
    });
    await WaitFor(`a viewport of ${width} x ${height}`, async () => {
      const [w, h] = await this.evaluate(() => [innerWidth, innerHeight]);
      return w === width && h === height;
    });
    this.origin = null;
  }

  // The visible part of the page, at the device's pixels.
  async screenshot({path} = {}) {
    const png = Buffer.from(await this.session.send('GET', '/screenshot'), 'base64');
    if (path) fs.writeFileSync(path, png);
    return png;
  }

  // The element clicked with the left button, as puppeteer's page.click does: by WebDriver, which
  // returns whether or not the click took the page elsewhere.
  async click(selector) {
    const found = await this.session.send('POST', '/element',
                                          {using: 'css selector', value: selector});
    await this.session.send('POST', `/element/${found[ElementKey]}/click`, {});
  }

  async close() {
    this.browser.pageOpen = false;
  }

  // The pointer's events the page has had, counted by a listener the page is given once, and
  // which page it is: a click may take the browser to another.
  inputSeen() {
    return this.evaluate(() => {
      if (window.sotominInputSeen === undefined) {
        window.sotominInputSeen = 0;
        for (const kind of ['pointermove', 'pointerdown', 'pointerup']) {
          addEventListener(kind, () => window.sotominInputSeen++, true);
        }
      }
      return {count: window.sotominInputSeen, page: performance.timeOrigin};
    });
  }

  // Where the page's client area is on the display: the pointer moved onto the page, and the
  // point the page saw it at.
  async findOrigin() {
    const ratio = await this.evaluate(() => window.devicePixelRatio);
    await this.inputSeen();
    await this.evaluate(() => {
      window.sotominPointerAt = null;
      addEventListener('pointermove', (event) => {
        window.sotominPointerAt = [event.clientX, event.clientY];
      }, {capture: true, once: true});
    });
    const xWindow = await this.browser.window();
    await run('xdotool', ['mousemove', '--window', xWindow, '40', '120']);
    await run('xdotool', ['mousemove', '--window', xWindow, '41', '121']);
    const seen = await WaitFor('the pointer on the page',
                               () => this.evaluate(() => window.sotominPointerAt));
    const {stdout} = await run('xdotool', ['getmouselocation', '--shell']);
    const screen = Object.fromEntries(stdout.trim().split('\n').map((line) => line.split('=')));
    this.origin = {x: Number(screen.X) - seen[0] * ratio, y: Number(screen.Y) - seen[1] * ratio,
                   ratio};
    this.pointerAt = null;
  }

  // The display's pointer moved to the page's point, or pressed or released there; returns once
  // the page has had the event, or another page is there.
  async pointer(action, x, y, button) {
    if (!this.origin) await this.findOrigin();
    const {origin} = this;
    const screen = [Math.floor(origin.x + x * origin.ratio), Math.floor(origin.y + y * origin.ratio)];
    const moves = screen.join() !== this.pointerAt;
    // A move to where the pointer already is sends nothing.
    if (!moves && action === 'mousemove') return;
    const before = await this.inputSeen();
    if (moves) await run('xdotool', ['mousemove', ...screen.map(String)]);
    if (action !== 'mousemove') await run('xdotool', [action, String(button)]);
    this.pointerAt = screen.join();
    await WaitFor(`the page to have the ${action}`, async () => {
      const seen = await this.inputSeen();
      return seen.page !== before.page || seen.count > before.count;
    });
  }
}

class WebKitBrowser {
  constructor(driver, session) {
    this.driver = driver;
    this.session = session;
    this.page = new WebKitPage(this);
    this.pageOpen = false;
    this.windowId = null;
  }

  async newPage() {
    if (this.pageOpen) throw new Error('a WebKit browser of the tests has one page at a time');
    this.pageOpen = true;
    return this.page;
  }

  // The browser's X window: the visible one of the MiniBrowser that the driver started.
  async window() {
    if (this.windowId) return this.windowId;
    const {stdout: children} = await run('ps', ['-o', 'pid=', '--ppid', String(this.driver.pid)]);
    for (const pid of children.trim().split(/\s+/)) {
      const {stdout} = await run('xdotool', ['search', '--onlyvisible', '--pid', pid])
          .catch(() => ({stdout: ''}));
      if (stdout.trim()) {
        this.windowId = stdout.trim().split('\n')[0];
        return this.windowId;
      }
    }
    throw new Error('no window of the MiniBrowser on the display');
  }

  async close() {
    await this.session.send('DELETE', '').catch(() => {});
    if (this.driver.exitCode === null) this.driver.kill('SIGTERM');
  }
}

// The driver on a free port, ended by its pid with the test; a session of the MiniBrowser in a
// window whose page has the size given. A device ratio other than 1 is GTK's whole-number scale.
export async function LaunchWebKit({width, height, deviceScaleFactor = 1}) {
  if (!process.env.DISPLAY) throw new Error('WebKit runs on an X display: none is set');
  if (!Number.isInteger(deviceScaleFactor)) {
    throw new Error(`WebKitGTK scales by whole numbers, not ${deviceScaleFactor}`);
  }
  const port = await FreePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    stdio: 'ignore', env: {...process.env, GDK_SCALE: String(deviceScaleFactor)},
  });
  process.once('exit', () => driver.exitCode === null && driver.kill('SIGTERM'));
  const base = `http://127.0.0.1:${port}`;
  await WaitFor('WebKitWebDriver', async () => (await fetch(`${base}/status`)).ok);
  const response = await fetch(`${base}/session`, {
    method: 'POST', headers: {'content-type': 'application/json'},
    body: JSON.stringify({capabilities: {alwaysMatch: {
      'browserName': 'MiniBrowser',
      'webkitgtk:browserOptions': {binary: MiniBrowser, args: ['--automation']},
    }}}),
  });
  const {value} = await response.json();
  if (!value.sessionId) throw new Error(`no WebKit session: ${JSON.stringify(value)}`);
  const browser = new WebKitBrowser(driver, new Session(base, value.sessionId));
  await browser.page.setViewport({width, height});
  return browser;
}
