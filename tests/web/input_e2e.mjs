// The real pointer on a form of the web backend: presses and releases of all three buttons in
// client coordinates, a button pressed while another is held, releases outside the canvas and
// outside the page (the pointer is captured), and no context menu. Then a finger on a touch
// screen narrower than the form, which the page shows scaled down: a tap is the left button
// pressed and released, a finger held still is the left button pressed and then the right one
// pressed and both released, in client pixels; a finger that moves past its slop, slides, or
// that a second finger joins gives nothing. Touch is Chromium's emulation.
// Usage: node input_e2e.mjs <folder with input.html>
import assert from 'node:assert/strict';
import path from 'node:path';
import process from 'node:process';
import {Launch, OpenPage, Serve, WaitFor} from './lib/browser.mjs';

// The form of 200 x 100 client pixels, 206 pixels wide with its frame, on a screen of 150.
async function Touch(url) {
  const {page, messages} = await OpenPage(browser, `${url}input.html`,
                                          {log: false, viewport: {width: 150, height: 300,
                                                                  hasTouch: true}});
  try {
    await WaitFor('the probe', () => messages.includes('ready'));
    const rect = await page.evaluate(() => {
      const {left, top, width} = document.querySelector('canvas').getBoundingClientRect();
      return {left, top, width};
    });
    const scale = rect.width / 200;
    assert.ok(Math.abs(scale - 150 / 206) < 0.01, `the form is shown at ${scale}`);
    // A touch lands on a whole page pixel, which covers more than one client pixel: the client
    // pixel under it, near the one aimed at.
    const touches = [[10, 20], [150, 80], [30, 40]].map((aim) => {
      const origin = [rect.left, rect.top];
      const on = aim.map((v, i) => Math.round(origin[i] + (v + 0.5) * scale));
      const client = on.map((v, i) => Math.floor((v - origin[i]) / scale));
      assert.ok(client.every((v, i) => Math.abs(v - aim[i]) <= 1));
      return {page: on, at: client.join(' ')};
    });
    const events = (count) => WaitFor(`${count} events`, () => {
      const seen = messages.filter((line) => /^(down|up) /.test(line));
      return seen.length >= count ? seen : null;
    });

    const [tap, hold, again] = touches;
    await page.touchscreen.tap(...tap.page);
    await page.touchscreen.touchStart(...hold.page);
    await events(6);  // the finger still down
    await page.touchscreen.touchEnd();
    await page.touchscreen.tap(...again.page);
    assert.deepEqual(await events(8), [
      `down left ${tap.at}`, `up left ${tap.at}`,
      `down left ${hold.at}`, `down right ${hold.at}`, `up left ${hold.at}`, `up right ${hold.at}`,
      `down left ${again.at}`, `up left ${again.at}`,
    ]);
    // Gestures that are no tap nor a press held still: each is cancelled and gives the form
    // nothing. A clean tap after them shows where their events would have been.
    const [x, y] = tap.page;
    const drag = async (path) => {
      const finger = await page.touchscreen.touchStart(...path[0]);
      for (const point of path.slice(1)) await finger.move(...point);
      await finger.end();
    };
    // Past the slop of about 10 page pixels, in steps, and back.
    await drag([[x, y], [x + 6, y], [x + 12, y], [x + 6, y]]);
    // A slide from one place to another, as a finger that means to scroll.
    await drag([[x, y], [x + 20, y + 10], [x + 40, y + 20]]);
    // A long press that drifts past the slop before its time is up, and is held on there.
    const drifting = await page.touchscreen.touchStart(x, y);
    await drifting.move(x + 15, y);
    await page.evaluate((ms) => new Promise((resolve) => setTimeout(resolve, ms)), 800);
    await drifting.end();
    // A second finger joins, and lifts first; a pinch, its fingers drawn apart and together
    // again, so that the window's zoom ends where it began.
    for (const apart of [0, 30]) {
      const first = await page.touchscreen.touchStart(x, y);
      const second = await page.touchscreen.touchStart(x + 20, y + 20);
      if (apart) {
        await first.move(x - apart, y - apart);
        await second.move(x + 20 + apart, y + 20 + apart);
        await first.move(x, y);
        await second.move(x + 20, y + 20);
      }
      await second.end();
      await first.end();
    }
    await page.touchscreen.tap(...again.page);
    const after = await WaitFor('the clean tap after the cancelled gestures', () => {
      const seen = messages.filter((line) => /^(down|up) /.test(line));
      return seen.length >= 10 && seen.at(-1) === `up left ${again.at}` ? seen : null;
    });
    assert.deepEqual(after.slice(8), [`down left ${again.at}`, `up left ${again.at}`],
                     'a finger that was no tap nor a press held still gave the form events');
  } finally {
    await page.close();
  }
}

const server = await Serve(path.resolve(process.argv[2]));
const browser = await Launch({width: 800, height: 600});
let failed = false;
try {
  const {page, messages} = await OpenPage(browser, `${server.url}input.html`, {log: false});
  await WaitFor('the probe', () => messages.includes('ready'));
  const origin = await page.evaluate(() => {
    const rect = document.querySelector('canvas').getBoundingClientRect();
    return {x: rect.left, y: rect.top};
  });
  const at = (x, y) => page.mouse.move(origin.x + x + 0.5, origin.y + y + 0.5);
  const press = async (button, x, y) => {
    await at(x, y);
    await page.mouse.down({button});
  };
  const release = async (button, x, y) => {
    await at(x, y);
    await page.mouse.up({button});
  };
  await page.evaluate(() => {
    window.contextMenus = [];
    window.addEventListener('contextmenu', (event) => window.contextMenus.push(event.defaultPrevented));
  });

  await press('left', 10, 20);
  await release('left', 11, 21);
  await press('middle', 30, 40);
  await release('middle', 30, 40);
  await press('right', 190, 90);
  await release('right', 230, 120);  // past the right and bottom edges, on the page
  await press('left', 5, 5);
  await release('left', -12, -7);  // over the menu bar
  await press('left', 50, 50);
  await page.mouse.move(-40, 700);  // off the page, left of it and below
  await page.mouse.up({button: 'left'});
  // The second button goes down and the first comes up while the other is held: a chord.
  await press('left', 60, 60);
  await press('right', 61, 60);
  await release('left', 62, 60);
  await release('right', 63, 60);

  const expected = [
    'down left 10 20', 'up left 11 21',
    'down middle 30 40', 'up middle 30 40',
    'down right 190 90', 'up right 230 120',
    'down left 5 5', 'up left -12 -7',
    'down left 50 50', `up left ${-40 - origin.x} ${700 - origin.y}`,
    'down left 60 60', 'down right 61 60', 'up left 62 60', 'up right 63 60',
  ];
  const events = await WaitFor('every event', () => {
    const seen = messages.filter((line) => /^(down|up) /.test(line));
    return seen.length >= expected.length ? seen : null;
  });
  assert.deepEqual(events, expected);
  assert.ok((await page.evaluate(() => window.contextMenus)).every((prevented) => prevented),
            'no context menu opened over the form');
  console.log('ok - the pointer on a form of the web backend');
  await Touch(server.url);
  console.log('ok - a finger on a form shown scaled down');
} catch (error) {
  failed = true;
  console.error(`not ok - ${error.stack ?? error}`);
} finally {
  await browser.close();
  server.stop();
}
process.exit(failed ? 1 : 0);
