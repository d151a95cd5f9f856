// The game under a player's fingers on phones (Chromium's emulation of a touch screen; Firefox
// and WebKit here emulate none): a sideways swipe on the page, the caption or the menu bar is no
// gesture of the browser's (it would go back in the history and lose the game); a finger
// anywhere on the caption drags the window; the window scaled down to the phone is drawn at its
// size on the screen, every black side of a row one width; two fingers zoom it, from the size
// that fits the screen to twice its own at least, and pan it, the board sharp at every zoom; the
// dialog's edits ask for digits, in text large enough that the phone does not zoom to them.
// Usage: node touch_e2e.mjs <site folder>
import assert from 'node:assert/strict';
import path from 'node:path';
import process from 'node:process';
import {Launch, OpenGame, Serve, WaitFor} from './lib/browser.mjs';
import {Board, CheckSides, Device} from './lib/board.mjs';
import {DecodePng} from './lib/png.mjs';
import {RunSteps} from './lib/steps.mjs';

const Phones = [
  {name: '390 x 844 at 3', viewport: {width: 390, height: 844, deviceScaleFactor: 3}},
  {name: '360 x 640 at 2', viewport: {width: 360, height: 640, deviceScaleFactor: 2}},
];
const Touch = {isMobile: true, hasTouch: true};

const OpenPhoneGame = (browser, url, viewport) =>
  OpenGame(browser, url, {log: false, viewport: {...viewport, ...Touch}});

// The main window's parts on the screen, and its own size.
const Rects = (page) => page.evaluate(() => {
  const main = document.querySelector('.sotomin-main');
  const rect = (element) => {
    const {left, top, width, height} = element.getBoundingClientRect();
    return {left, top, width, height};
  };
  return {frame: rect(main), caption: rect(main.querySelector('.sotomin-caption')),
          menuBar: rect(main.querySelector('.sotomin-menu-bar')),
          canvas: rect(main.querySelector('canvas')), ownWidth: main.offsetWidth};
});

// The pointers the browser took from the page to pan, scroll or navigate itself, counted.
const WatchCancels = (page) => page.evaluate(() => {
  window.sotominCancels = 0;
  addEventListener('pointercancel', () => window.sotominCancels++, true);
});

async function Swipe(page, from, by) {
  const finger = await page.touchscreen.touchStart(from.x, from.y);
  for (let step = 1; step <= 8; step++) await finger.move(from.x + by * step / 8, from.y);
  await finger.end();
}

// The board's sides on the screen, at the device's pixels: the part of a whole screenshot that
// the canvas covers, at the ratio times the window's scale there, once the program has drawn it
// at that scale; of a window zoomed past the screen's edges, the part on the screen.
async function CheckSidesOnScreen(page, ratio) {
  const {canvas} = await Rects(page);
  const own = await page.evaluate(() =>
    document.querySelector('.sotomin-main .sotomin-client').offsetWidth);
  const scale = canvas.width / own;
  await WaitFor('the board drawn at the window\'s scale', () => page.evaluate((width) =>
    document.querySelector('.sotomin-main canvas').width === width,
  Device(ratio * scale, own)));
  const shot = DecodePng(await page.screenshot({type: 'png'}));
  const [left, top] = [Math.round(canvas.left * ratio), Math.round(canvas.top * ratio)];
  const image = {width: Math.round(canvas.width * ratio), at: (x, y) => shot.at(left + x, top + y)};
  CheckSides(image, Board(10), ratio * scale, {
    left: Math.max(0, -left), right: Math.min(image.width, shot.width - left),
    top: Math.max(0, -top), bottom: shot.height - top,
  });
  return scale;
}

async function Pinch(page, centre, from, to) {
  const first = await page.touchscreen.touchStart(centre.x - from, centre.y);
  const second = await page.touchscreen.touchStart(centre.x + from, centre.y);
  for (let step = 1; step <= 8; step++) {
    const apart = from + (to - from) * step / 8;
    await first.move(centre.x - apart, centre.y);
    await second.move(centre.x + apart, centre.y);
  }
  await second.end();
  await first.end();
}

await RunSteps(async ({step, cleanup}) => {
  const server = await Serve(path.resolve(process.argv[2] ?? 'build/web/site'));
  cleanup(server.stop);
  const browser = await Launch();
  cleanup(() => browser.close());
  // Each step on a page of its own.
  const Game = async (viewport = Phones[0].viewport) => {
    const page = await OpenPhoneGame(browser, server.url, viewport);
    cleanup(() => page.close());
    return page;
  };

  await step('a sideways swipe on the page, the caption or the menu bar is no browser gesture',
             async () => {
    const page = await Game();
    await WatchCancels(page);
    const {caption, menuBar, frame} = await Rects(page);
    const places = {
      'the page': {x: 40, y: frame.top + frame.height + 100},
      'the caption': {x: 40, y: caption.top + caption.height / 2},
      'the menu bar': {x: 60, y: menuBar.top + menuBar.height / 2},
    };
    const origin = await page.evaluate(() => performance.timeOrigin);
    for (const [name, from] of Object.entries(places)) {
      await Swipe(page, from, 200);
      assert.equal(await page.evaluate(() => performance.timeOrigin).catch(() => null), origin,
                   `a swipe on ${name} left the page`);
      assert.equal(await page.evaluate(() => window.sotominCancels), 0,
                   `the browser took a swipe on ${name}`);
    }
  });

  await step('a finger on the caption\'s lower half drags the window', async () => {
    const page = await Game();
    const {caption, frame} = await Rects(page);
    const from = {x: caption.left + 60, y: caption.top + caption.height * 0.8};
    const finger = await page.touchscreen.touchStart(from.x, from.y);
    for (let step = 1; step <= 8; step++) await finger.move(from.x, from.y + 10 * step);
    await finger.end();
    const moved = await WaitFor('the window moved', async () => {
      const now = (await Rects(page)).frame;
      return now.top !== frame.top ? now : null;
    });
    assert.ok(Math.abs(moved.top - frame.top - 80) <= 2, `the window moved to ${moved.top}`);
  });

  await step('the dialog\'s edits are large enough that the phone does not zoom to them, and ' +
             'ask for digits', async () => {
    const page = await Game();
    const title = await page.evaluate(() => {
      const rect = document.querySelector('.sotomin-main .sotomin-menu-title').getBoundingClientRect();
      return {x: rect.left + rect.width / 2, y: rect.top + rect.height / 2};
    });
    await page.touchscreen.tap(title.x, title.y);
    const item = await WaitFor('the open menu', () => page.evaluate(() => {
      const found = Array.from(document.querySelectorAll('.sotomin-open .sotomin-menu-item'))
          .find((candidate) => candidate.textContent === 'Вам решать...');
      const rect = found && found.getBoundingClientRect();
      return rect && {x: rect.left + rect.width / 2, y: rect.top + rect.height / 2};
    }));
    await page.touchscreen.tap(item.x, item.y);
    const edits = await WaitFor('the dialog', () => page.evaluate(() => {
      const found = Array.from(document.querySelectorAll('.sotomin-modal input'));
      return found.length && found.map((edit) => [parseFloat(getComputedStyle(edit).fontSize),
                                                   edit.inputMode]);
    }));
    for (const [size, mode] of edits) {
      assert.ok(size >= 16, `an edit's text is ${size} px`);
      assert.equal(mode, 'numeric');
    }
  });

  for (const phone of Phones) {
    await step(`on a phone of ${phone.name}, every black side of a row has one width`,
               async () => {
      const shown = await Game(phone.viewport);
      const scale = await CheckSidesOnScreen(shown, phone.viewport.deviceScaleFactor);
      assert.ok(scale < 1, `the window is shown at ${scale}, not scaled down`);
    });
  }

  await step('two fingers zoom the window to twice its size and pan it, the board sharp',
             async () => {
    const shown = await Game();
    const before = await Rects(shown);
    const centre = {x: 195, y: before.canvas.top + before.canvas.height / 2};
    for (let pinch = 0; pinch < 4; pinch++) await Pinch(shown, centre, 20, 160);
    const zoomed = await WaitFor('the window zoomed to twice its size', async () => {
      const now = await Rects(shown);
      return now.frame.width >= 2 * now.ownWidth - 1 ? now : null;
    });
    assert.ok(zoomed.frame.width <= 4 * zoomed.ownWidth, 'the zoom has a bound');
    await CheckSidesOnScreen(shown, Phones[0].viewport.deviceScaleFactor);
    const first = await shown.touchscreen.touchStart(150, 400);
    const second = await shown.touchscreen.touchStart(250, 400);
    for (let step = 1; step <= 8; step++) {
      await first.move(150 - 10 * step, 400);
      await second.move(250 - 10 * step, 400);
    }
    await second.end();
    await first.end();
    const panned = (await Rects(shown)).frame;
    assert.ok(Math.abs(panned.left - zoomed.frame.left + 80) <= 2,
              `two fingers moved the window from ${zoomed.frame.left} to ${panned.left}`);
    for (let pinch = 0; pinch < 6; pinch++) await Pinch(shown, centre, 160, 20);
    const fitted = await WaitFor('the window back at the size that fits the screen', async () => {
      const now = await Rects(shown);
      return Math.abs(now.frame.width - before.frame.width) < 1 ? now : null;
    });
    assert.ok(fitted.frame.width <= 390);
  });
});
