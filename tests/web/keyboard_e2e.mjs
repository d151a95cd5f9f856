// The game's menus and windows from the keyboard, as on a desktop: F10, or Alt pressed and released
// alone, selects the first menu; Down opens it at its first item, Up at its last; the arrows walk
// the items, round, and Left and Right the two menus; Enter chooses; Escape closes the menu, then
// leaves the bar, the focus back where it was. Keys that reach the board open nothing. In the
// dialog Tab and Shift+Tab go round the size, the count and OK; in a message box the focus stays
// on OK; under either, F10 opens no menu. A pointer resting where a list drops down selects
// nothing there. The menus have the roles a screen reader reads. In the engine of the test.
// Usage: node keyboard_e2e.mjs <site folder>
import assert from 'node:assert/strict';
import path from 'node:path';
import process from 'node:process';
import {Launch, OpenGame, Serve, WaitFor} from './lib/browser.mjs';
import {RunSteps} from './lib/steps.mjs';

// Where the focus is: a menu's title or item, a control of a window, or none; and the menu open.
function Focus() {
  const focused = document.activeElement;
  const open = document.querySelector('.sotomin-open > .sotomin-menu-title');
  let at = null;
  if (focused.matches('.sotomin-menu-title, .sotomin-menu-item')) {
    at = focused.textContent;
  } else if (focused.matches('input')) {
    at = `edit ${Array.from(focused.parentElement.querySelectorAll('input')).indexOf(focused)}`;
  } else if (focused.matches('button')) {
    at = `button ${focused.textContent}`;
  }
  return {at, open: open && open.textContent,
          selected: focused.matches('input') ? focused.value.slice(focused.selectionStart,
                                                                   focused.selectionEnd) : ''};
}

function MiddleOfItem(text) {
  const item = Array.from(document.querySelectorAll('.sotomin-main .sotomin-menu-item'))
      .find((candidate) => candidate.textContent === text);
  const rect = item.getBoundingClientRect();
  return {x: Math.round(rect.left + rect.width / 2), y: Math.round(rect.top + rect.height / 2)};
}

// The page notes where its pointer last moved to.
function WatchThePointer() {
  window.sotominTestPointer = null;
  addEventListener('pointermove', (event) => {
    window.sotominTestPointer = {x: event.clientX, y: event.clientY};
  }, true);
}

function PointerIsAt({x, y}) {
  const at = window.sotominTestPointer;
  return at !== null && Math.abs(at.x - x) <= 1 && Math.abs(at.y - y) <= 1;
}

function Roles() {
  const main = document.querySelector('.sotomin-main');
  return {
    bar: main.querySelector('.sotomin-menu-bar').getAttribute('role'),
    titles: Array.from(main.querySelectorAll('.sotomin-menu-title')).map((title) =>
      [title.getAttribute('role'), title.getAttribute('aria-haspopup')]),
    lists: Array.from(main.querySelectorAll('.sotomin-menu-list')).map((list) =>
      list.getAttribute('role')),
    items: Array.from(main.querySelectorAll('.sotomin-menu-item')).map((item) =>
      [item.textContent, item.getAttribute('role'), item.getAttribute('aria-checked')]),
  };
}

await RunSteps(async ({step, cleanup}) => {
  const server = await Serve(path.resolve(process.argv[2] ?? 'build/web/site'));
  cleanup(server.stop);
  const browser = await Launch();
  cleanup(() => browser.close());
  const page = await OpenGame(browser, server.url, {log: false});
  const focus = () => page.evaluate(Focus);
  const keys = async (...names) => {
    for (const name of names) await page.keyboard.press(name);
  };
  const shiftTab = async () => {
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
  };
  const clientWidth = () => page.evaluate(() =>
    document.querySelector('.sotomin-main canvas').offsetWidth);

  await step('the menus have the roles of a menu bar', async () => {
    const roles = await page.evaluate(Roles);
    assert.equal(roles.bar, 'menubar');
    assert.deepEqual(roles.titles, [['menuitem', 'menu'], ['menuitem', 'menu']]);
    assert.deepEqual(roles.lists, ['menu', 'menu']);
    assert.deepEqual(roles.items, [
      ['Легкотня', 'menuitem', null], ['Потруднее', 'menuitemcheckbox', 'true'],
      ['Не отгадаете', 'menuitem', null], ['Вам решать...', 'menuitem', null],
      ['Выход', 'menuitem', null], ['О программе', 'menuitem', null],
      ['Дополнительно', 'menuitem', null],
    ]);
  });

  await step('keys on the board open nothing', async () => {
    await keys('ArrowDown', 'Enter', ' ', 'ArrowRight');
    assert.deepEqual(await focus(), {at: null, open: null, selected: ''});
  });

  await step('F10 selects «Игра», the arrows walk the menus, Escape leaves them', async () => {
    await keys('F10');
    assert.deepEqual(await focus(), {at: 'Игра', open: null, selected: ''});
    await keys('ArrowDown');
    assert.deepEqual(await focus(), {at: 'Легкотня', open: 'Игра', selected: ''});
    await keys('ArrowDown', 'ArrowDown');
    assert.equal((await focus()).at, 'Не отгадаете');
    await keys('ArrowUp', 'ArrowUp', 'ArrowUp');
    assert.equal((await focus()).at, 'Выход', 'Up from the first item goes round to the last');
    await keys('ArrowDown');
    assert.equal((await focus()).at, 'Легкотня', 'Down from the last goes round to the first');
    await keys('ArrowRight');
    assert.deepEqual(await focus(), {at: 'О программе', open: 'Инфо', selected: ''});
    await keys('ArrowRight');
    assert.deepEqual(await focus(), {at: 'Легкотня', open: 'Игра', selected: ''});
    await keys('Escape');
    assert.deepEqual(await focus(), {at: 'Игра', open: null, selected: ''});
    await keys('ArrowLeft');
    assert.deepEqual(await focus(), {at: 'Инфо', open: null, selected: ''});
    await keys('ArrowUp');
    assert.deepEqual(await focus(), {at: 'Дополнительно', open: 'Инфо', selected: ''});
    await keys('Escape', 'Escape');
    assert.deepEqual(await focus(), {at: null, open: null, selected: ''});
  });

  await step('Alt alone selects «Игра» and leaves the menus again', async () => {
    await keys('Alt');
    assert.deepEqual(await focus(), {at: 'Игра', open: null, selected: ''});
    await keys('Alt');
    assert.deepEqual(await focus(), {at: null, open: null, selected: ''});
    await page.keyboard.down('Alt');
    await keys('ArrowDown');
    await page.keyboard.up('Alt');
    assert.deepEqual(await focus(), {at: null, open: null, selected: ''},
                     'Alt with another key selects nothing');
  });

  await step('Enter chooses Hard', async () => {
    await keys('F10', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter');
    await WaitFor('the Hard board', async () => (await clientWidth()) === 645);
    assert.deepEqual(await focus(), {at: null, open: null, selected: ''});
    assert.deepEqual((await page.evaluate(Roles)).items.slice(0, 4).map((item) => item[2]),
                     [null, null, 'true', null]);
  });

  await step('Tab and Shift+Tab go round the dialog; F10 opens no menu under it', async () => {
    await keys('F10', 'ArrowUp', 'ArrowUp', 'Enter');
    await WaitFor('the dialog', async () => (await focus()).at === 'edit 0');
    assert.deepEqual(await focus(), {at: 'edit 0', open: null, selected: '13'});
    await keys('Tab');
    assert.deepEqual(await focus(), {at: 'edit 1', open: null, selected: '99'});
    await keys('Tab');
    assert.equal((await focus()).at, 'button OK');
    await keys('Tab');
    assert.deepEqual(await focus(), {at: 'edit 0', open: null, selected: '13'});
    await shiftTab();
    assert.equal((await focus()).at, 'button OK');
    await shiftTab();
    assert.equal((await focus()).at, 'edit 1');
    await keys('F10');
    assert.equal((await focus()).at, 'edit 1');
    await keys('Enter');
    await WaitFor('the dialog closed', async () => (await focus()).at === null);
  });

  await step('in a message box the focus stays on OK', async () => {
    await keys('F10', 'ArrowRight', 'ArrowDown', 'Enter');
    await WaitFor('the box', async () => (await focus()).at === 'button OK');
    await keys('Tab');
    assert.equal((await focus()).at, 'button OK');
    await shiftTab();
    assert.equal((await focus()).at, 'button OK');
    await keys('F10');
    assert.equal((await focus()).at, 'button OK');
    await keys('Enter');
    await WaitFor('the box closed', () => page.evaluate(() =>
      document.querySelector('.sotomin-box') === null));
  });

  // Last: were the pointer to choose, it might choose «Выход», which ends the page.
  await step('a pointer resting where the list drops down moves no selection', async () => {
    await keys('F10', 'ArrowDown');
    const exit = await page.evaluate(MiddleOfItem, 'Выход');
    await keys('Escape', 'Escape');
    await page.evaluate(WatchThePointer);
    await page.mouse.move(exit.x, exit.y);
    // WebKit's driver moves the real pointer, which reaches the page by another way than the
    // keys: the keys wait until the page has seen the pointer come to rest there.
    await WaitFor('the page to see the pointer over «Выход»', () => page.evaluate(PointerIsAt, exit));
    await keys('F10', 'ArrowDown');
    // The browser tells a pointer what lies under it anew as it renders a frame.
    await page.evaluate(() => new Promise((resolve) =>
      requestAnimationFrame(() => requestAnimationFrame(resolve))));
    assert.equal((await focus()).at, 'Легкотня');
    await keys('ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter');
    await WaitFor('the dialog', async () => (await focus()).at === 'edit 0');
  });
});
