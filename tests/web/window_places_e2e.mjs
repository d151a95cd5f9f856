// The game's windows stay where the player can reach them: a window dragged by its caption past
// the page's left or top edge stops at it, and past its right or bottom edge keeps a part of its
// caption on the page; a window taller than the page shows scaled down to
// fit, and a new game brings the main window back into the visible part of the page, beside a
// desktop browser's scroll bars; a turned screen fits the window shown.
// Usage: node window_places_e2e.mjs <site folder>
import assert from 'node:assert/strict';
import path from 'node:path';
import process from 'node:process';
import {Launch, OpenGame, Serve, WaitFor} from './lib/browser.mjs';
import {Choose, Middle} from './lib/clicks.mjs';
import {RunSteps} from './lib/steps.mjs';

// A window's frame on the screen, and the visible part of the page without its scroll bars.
async function Place(page, selector) {
  return page.evaluate((selector) => {
    const rect = document.querySelector(selector).getBoundingClientRect();
    const root = document.documentElement;
    return {
      left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom,
      visibleWidth: root.clientWidth, pageWidth: root.scrollWidth,
      visibleHeight: root.clientHeight, pageHeight: root.scrollHeight,
    };
  }, selector);
}

// The caption held a little right of its icon, moved by (dx, dy) in steps, and let go.
async function DragCaption(page, form, dx, dy) {
  const text = await Middle(page, `${form} .sotomin-caption-text`);
  const x = await page.evaluate((selector) =>
    document.querySelector(selector).getBoundingClientRect().left + 8,
  `${form} .sotomin-caption-text`);
  await page.mouse.move(x, text.y);
  await page.mouse.down();
  await page.mouse.move(x + dx, text.y + dy, {steps: 8});
  await page.mouse.up();
}


// Dragged far past the left and top edges, each window stops at them, and moves on from there.
async function CaptionsStayOnThePage(browser, url) {
  const page = await OpenGame(browser, url, {log: false});
  const dialog = '.sotomin-form.sotomin-modal:not(.sotomin-hidden)';
  const forms = [
    {name: 'the main window', selector: '.sotomin-main', open: async () => {}},
    {name: 'the dialog', selector: dialog, open: () => Choose(page, 'Игра', 'Вам решать...')},
  ];
  for (const form of forms) {
    await form.open();
    await WaitFor(`${form.name} on the page`, () =>
      page.evaluate((selector) => document.querySelector(selector) !== null, form.selector));
    await DragCaption(page, form.selector, -2000, -1500);
    let place = await Place(page, form.selector);
    assert.deepEqual([place.left, place.top], [0, 0], `${form.name} stops at the page's edges`);
    await DragCaption(page, form.selector, 100, 50);
    place = await Place(page, form.selector);
    assert.deepEqual([place.left, place.top], [100, 50], `${form.name} follows the caption again`);
    // Past the right and bottom edges, a part of the caption stays on the page to take it back.
    await DragCaption(page, form.selector, 3000, 3000);
    place = await Place(page, form.selector);
    const caption = await Middle(page, `${form.selector} .sotomin-caption-text`);
    assert.ok(place.left <= place.visibleWidth - 40 && caption.y < place.visibleHeight,
              `${form.name} went past the right or bottom edge, to ${place.left}, ${place.top}`);
    await DragCaption(page, form.selector, -3000, -3000);
  }
  await page.close();
}

// On a page lower than the main window, the window shows scaled down to the page's height, with
// nothing to scroll to. Dragged partly past the right and bottom edges it brings the scroll bars;
// a new game then brings it back wholly into the part of the page beside them, at its top.
async function NewGameBringsTheWindowBack(url) {
  const browser = await Launch({width: 1024, height: 400, scrollbars: true});
  try {
    const page = await OpenGame(browser, url, {log: false});
    const shown = await Place(page, '.sotomin-main');
    assert.equal(shown.bottom - shown.top, 400, 'the window is scaled to the page\'s height');
    assert.equal(shown.pageHeight, shown.visibleHeight, 'nothing lies past the bottom edge');
    await DragCaption(page, '.sotomin-main', 500, 40);
    const dragged = await Place(page, '.sotomin-main');
    assert.ok(dragged.right > dragged.visibleWidth, 'the window reaches past the right edge');
    assert.ok(dragged.visibleWidth < 1024, 'a vertical scroll bar takes room');
    await Choose(page, 'Игра', 'Потруднее');
    const place = await WaitFor('the window moved back', async () => {
      const now = await Place(page, '.sotomin-main');
      return now.left !== dragged.left ? now : null;
    });
    assert.ok(place.right <= dragged.visibleWidth, 'the window ends before the scroll bar');
    assert.equal(place.top, 0, 'a window taller than the page comes to its top');
    assert.equal(place.bottom, 400, 'and fits the page\'s height');
    assert.equal(place.pageWidth, place.visibleWidth, 'nothing lies past the right edge');
    assert.equal(place.pageHeight, place.visibleHeight, 'nothing lies past the bottom edge');
  } finally {
    await browser.close();
  }
}

// The screen turned: the window shown fits the new one, scaled down and moved onto it, and
// comes back to its size on the wide screen again. A size passed through on the way, as small
// as 1 x 1, moves nothing.
async function TurnedScreenFitsTheWindow(browser, url) {
  const page = await OpenGame(browser, url, {log: false});
  const size = ({left, top, right, bottom}) => [left, top, right - left, bottom - top];
  const before = size(await Place(page, '.sotomin-main'));
  await page.setViewport({width: 1, height: 1});
  await page.setViewport({width: 1280, height: 1024});
  // The page refits its windows on a timer set at the last resize: one set later, and longer,
  // runs after it.
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 500)));
  assert.deepEqual(size(await Place(page, '.sotomin-main')), before,
                   'a passing size moved the window');
  await page.setViewport({width: 390, height: 844});
  const narrow = await WaitFor('the window on the narrow screen', async () => {
    const place = await Place(page, '.sotomin-main');
    return place.left >= 0 && place.right <= 390 && place.bottom <= 844 ? place : null;
  });
  assert.equal(narrow.right - narrow.left, 390, 'the window is scaled to the screen\'s width');
  await page.setViewport({width: 1280, height: 1024});
  const wide = await WaitFor('the window at its size again', async () => {
    const place = await Place(page, '.sotomin-main');
    return place.right - place.left === before[2] ? place : null;
  });
  assert.equal(wide.bottom - wide.top, before[3]);
  await page.close();
}

await RunSteps(async ({step, cleanup}) => {
  const server = await Serve(path.resolve(process.argv[2] ?? 'build/web/site'));
  cleanup(server.stop);
  const browser = await Launch();
  cleanup(() => browser.close());
  await step('a window dragged past an edge keeps its caption on the page',
             () => CaptionsStayOnThePage(browser, server.url));
  await step('a window taller than the page fits it, and comes back beside the scroll bar',
             () => NewGameBringsTheWindowBack(server.url));
  await step('a turned screen fits the window, and a size passed through moves nothing',
             () => TurnedScreenFitsTheWindow(browser, server.url));
});
