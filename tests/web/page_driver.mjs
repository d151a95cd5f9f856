// The web page's hands and eyes for the end-to-end scenario (tests/web/play_test.py): the browser
// engine of the test (lib/browser.mjs), on a server of its own. It reads one request a
// line on standard input, {"do": name, ...arguments}, and answers each with one line,
// {"value": ...} or {"error": message}; it ends the browser and the server when its input ends.
// It only translates: what the page shows goes back as it is, and every check is made by the
// scenario and its driver. With --phone the page is on a phone's touch screen (lib/browser.mjs,
// Chromium's emulation),
// and the hands are a finger: a click is a tap, a press puts the finger down (whatever the
// button) and a release lifts it.
// Usage: node page_driver.mjs <site folder> [--phone]
import path from 'node:path';
import process from 'node:process';
import readline from 'node:readline';
import {Engine, Launch, OpenPage, Phone, Serve, WaitFor} from './lib/browser.mjs';

// Standard output carries the answers alone: the page's messages go to standard error.
const answer = (reply) => process.stdout.write(`${JSON.stringify(reply)}\n`);
console.log = console.error;

const Keys = {
  Return: 'Enter', BackSpace: 'Backspace', Tab: 'Tab', End: 'End', Escape: 'Escape',
  Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', alt: 'Alt',
  'shift+Tab': ['Shift', 'Tab'],
};

// The page's windows: its forms, shown or hidden, and its message boxes, as the scenario's
// records have them (tests/e2e_common/driver.py), in the page's pixels. The focus is in the
// window that holds it; when it is on none of them, in the topmost one that takes input, as a
// window manager gives it.
function Windows() {
  const rectOf = (element) => {
    const rect = element.getBoundingClientRect();
    return [rect.left, rect.top, rect.width, rect.height].map(Math.round);
  };
  const layer = (element) => Number(element.style.zIndex || 0);
  const shades = Array.from(document.querySelectorAll('.sotomin-shade')).map(layer);
  const takesInput = (element) => !shades.some((shade) => shade > layer(element));
  const controls = (root) => Array.from(root.querySelectorAll(
      '.sotomin-button, .sotomin-panel, .sotomin-label, .sotomin-edit')).map((control) => ({
    kind: ['button', 'panel', 'label', 'edit'].find((kind) =>
      control.classList.contains(`sotomin-${kind}`)),
    text: control.tagName === 'INPUT' ? control.value : control.textContent,
    rect: rectOf(control),
    focused: control === document.activeElement,
    selected: control.tagName === 'INPUT' ?
        control.value.slice(control.selectionStart, control.selectionEnd) : '',
  }));
  const captionOf = (root) => root.querySelector('.sotomin-caption-text').textContent;
  const forms = Array.from(document.querySelectorAll('.sotomin-form')).map((root) => ({
    root, id: `form ${root.dataset.form}`, kind: 'form', caption: captionOf(root),
    visible: !root.classList.contains('sotomin-hidden'),
    client: rectOf(root.querySelector('canvas')), frame: rectOf(root), controls: controls(root),
    message: '', icon: null,
    native: {closeBox: rectOf(root.querySelector('.sotomin-close-box')),
             menuBar: rectOf(root.querySelector('.sotomin-menu-bar')),
             // The client area's own size, which the page may show scaled down.
             clientSize: [root.querySelector('.sotomin-client').offsetWidth,
                          root.querySelector('.sotomin-client').offsetHeight]},
  }));
  const boxes = Array.from(document.querySelectorAll('.sotomin-box')).map((root) => ({
    root, id: `box ${root.dataset.box}`, kind: 'box', caption: captionOf(root), visible: true,
    client: rectOf(root), frame: rectOf(root), controls: controls(root),
    message: root.querySelector('.sotomin-box-text').textContent,
    icon: root.querySelector('.sotomin-icon-error') ? 'error' :
        root.querySelector('.sotomin-icon-information') ? 'information' : 'none',
    native: {},
  }));
  const windows = [...forms, ...boxes];
  const shown = windows.filter((w) => w.visible);
  const holder = shown.find((w) => w.root.contains(document.activeElement));
  const topmost = shown.filter((w) => takesInput(w.root))
      .sort((a, b) => layer(b.root) - layer(a.root))[0];
  return windows.map(({root, ...record}) => ({
    ...record, takes_input: takesInput(root), active: root === (holder ?? topmost)?.root,
  }));
}

// The main window's client area, three bytes a pixel, in base64, at its own pixels: where the
// page shows the window scaled, its canvas has the screen's pixels, and each client pixel is
// read at the one it lands on.
function Pixels() {
  const canvas = document.querySelector('.sotomin-main canvas');
  const client = document.querySelector('.sotomin-main .sotomin-client');
  const [width, height] = [client.offsetWidth, client.offsetHeight];
  const ratio = canvas.width / width;
  const {data} = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
  const device = (at, size) => Math.min(size - 1, Math.floor(at * ratio + 0.5));
  const rgb = new Uint8Array(width * height * 3);
  for (let y = 0, to = 0; y < height; y++) {
    const row = device(y, canvas.height) * canvas.width;
    for (let x = 0; x < width; x++, to += 3) {
      const from = (row + device(x, canvas.width)) * 4;
      rgb[to] = data[from];
      rgb[to + 1] = data[from + 1];
      rgb[to + 2] = data[from + 2];
    }
  }
  let binary = '';
  for (let i = 0; i < rgb.length; i += 0x8000) {
    binary += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
  }
  return {width, height, rgb: btoa(binary)};
}

// What the page itself shows around the game's windows.
function PageFacts() {
  const main = document.querySelector('.sotomin-main');
  const root = document.documentElement;
  const ended = document.querySelector('.sotomin-ended');
  return {
    title: document.title,
    icon: document.querySelector('link[rel="icon"]') !== null,
    menus: main ? Array.from(main.querySelectorAll('.sotomin-menu-title')).map((t) => t.textContent) : [],
    separators: main ? main.querySelectorAll('.sotomin-separator').length : 0,
    forms: document.querySelectorAll('.sotomin-form').length,
    ended: ended && ended.textContent,
    area: [0, 0, root.clientWidth, root.clientHeight],
  };
}

function Marks() {
  return Array.from(document.querySelectorAll('.sotomin-main .sotomin-menu-item'))
      .filter((item) => item.getAttribute('aria-checked') === 'true').map((item) => item.textContent);
}

// The hint of the element under the point, as the browser shows it from its title.
function HintAt(x, y) {
  const element = document.elementFromPoint(x, y);
  const titled = element && element.closest('[title]');
  return titled ? titled.title : null;
}

// The middle of the page element of the selector and the text.
function MiddleOf(selector, text) {
  const element = Array.from(document.querySelectorAll(selector))
      .find((candidate) => text === undefined || candidate.textContent === text);
  if (!element) return null;
  const rect = element.getBoundingClientRect();
  return {x: rect.left + rect.width / 2, y: rect.top + rect.height / 2};
}

const site = path.resolve(process.argv[2] ?? 'build/web/site');
const phone = process.argv.includes('--phone');
const server = await Serve(site);
const browser = await Launch();
const {page} = await OpenPage(browser, server.url, {log: false, viewport: phone ? Phone : null});
const firstPaint = () => WaitFor('the first board', () => page.evaluate(() =>
  performance.getEntriesByName('sotomin-first-paint').length > 0));
// A point is a pixel's: the pointer goes to its middle.
let pointer = {x: 0, y: 0};
const moveTo = async ({x, y}) => {
  pointer = {x: x + 0.5, y: y + 0.5};
  await page.mouse.move(pointer.x, pointer.y);
};
const clickElement = async (selector, text) => {
  const point = await page.evaluate(MiddleOf, selector, text);
  if (!point) throw new Error(`no ${selector} ${text ?? ''} on the page`);
  if (phone) {
    await page.touchscreen.tap(point.x, point.y);
  } else {
    await page.mouse.click(point.x, point.y);
  }
};

// A key, or keys held together and let go in the other order.
const pressKey = async (key) => {
  const held = Array.isArray(key) ? key : [key];
  for (const k of held.slice(0, -1)) await page.keyboard.down(k);
  await page.keyboard.press(held.at(-1));
  for (const k of held.slice(0, -1).reverse()) await page.keyboard.up(k);
};

// The finger's gestures on the phone, in place of the mouse's.
const finger = {
  press: async ({x, y}) => {
    await page.touchscreen.touchStart(x + 0.5, y + 0.5);
  },
  release: () => page.touchscreen.touchEnd(),
  click: ({x, y}) => page.touchscreen.tap(x + 0.5, y + 0.5),
};

const requests = {
  windows: () => page.evaluate(Windows),
  pixels: () => page.evaluate(Pixels),
  page: () => page.evaluate(PageFacts),
  marks: () => page.evaluate(Marks),
  hint: () => page.evaluate(HintAt, pointer.x, pointer.y),
  move: (point) => moveTo(point),
  press: async (point) => {
    await moveTo(point);
    await page.mouse.down({button: point.button});
  },
  release: async (point) => {
    await moveTo(point);
    await page.mouse.up({button: point.button});
  },
  click: async (point) => {
    await moveTo(point);
    await page.mouse.down({button: point.button});
    await page.mouse.up({button: point.button});
  },
  keys: async ({keys}) => {
    for (const key of keys) await pressKey(Keys[key] ?? key);
  },
  type: ({text}) => page.keyboard.type(text),
  // Into the focused edit, over its selection, as a paste of plain text puts it.
  insert: ({text}) => page.evaluate((text) => document.execCommand('insertText', false, text), text),
  choose: async ({menu, item}) => {
    await clickElement('.sotomin-main .sotomin-menu-title', menu);
    await clickElement('.sotomin-main .sotomin-open .sotomin-menu-item', item);
  },
  // Whether the browser's context menu was let open by a right click there: its event's
  // default prevented, or not.
  contextMenu: async (point) => {
    await page.evaluate(() => {
      window.contextMenus = [];
      window.addEventListener('contextmenu', (event) => {
        window.contextMenus.push(event.defaultPrevented);
      });
    });
    await moveTo(point);
    await page.mouse.click(pointer.x, pointer.y, {button: 'right'});
    return WaitFor('the context menu event', () =>
      page.evaluate(() => (window.contextMenus.length > 0 ? window.contextMenus : null)));
  },
  // What the browser's own gestures started since the first ask: the context menus let open
  // (their events' default not prevented) and the text selected.
  gestures: () => page.evaluate(() => {
    if (window.contextMenusLetOpen === undefined) {
      window.contextMenusLetOpen = 0;
      window.addEventListener('contextmenu', (event) => {
        if (!event.defaultPrevented) window.contextMenusLetOpen++;
      });
    }
    return {contextMenus: window.contextMenusLetOpen, selection: String(window.getSelection())};
  }),
  // The page's own link that starts the game again once it has ended: a page of a new
  // navigation shows a first board.
  restart: async () => {
    const before = await page.evaluate(() => performance.timeOrigin);
    await clickElement('.sotomin-ended a', 'Запустить снова');
    await WaitFor('the game started again', () => page.evaluate((before) =>
      performance.timeOrigin !== before &&
      performance.getEntriesByName('sotomin-first-paint').length > 0, before));
  },
  // WebKit's driver shows the whole page alone.
  screenshot: ({path, clip}) => page.screenshot({path, clip: Engine === 'webkit' ? undefined : clip}),
};
if (phone) Object.assign(requests, finger);

try {
  await firstPaint();
  answer({value: 'ready'});
  for await (const line of readline.createInterface({input: process.stdin})) {
    const {do: name, ...request} = JSON.parse(line);
    try {
      answer({value: (await requests[name](request)) ?? null});
    } catch (error) {
      answer({error: `${name}: ${error.stack ?? error}`});
    }
  }
} finally {
  await browser.close();
  server.stop();
}
