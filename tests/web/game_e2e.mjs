// The game in a real browser, played as a player would: Debian's Chromium, headless, with the
// mouse and the keyboard. The board is read from the canvas's pixels, the texts from the page.
// Usage: node game_e2e.mjs <site folder>
import assert from 'node:assert/strict';
import path from 'node:path';
import process from 'node:process';
import {Launch, OpenPage, Serve, WaitFor} from './lib/browser.mjs';
import {Board, CellCount, ClientOrigin, Covered, Mine, ReadBoard} from './lib/board.mjs';

const Caption = 'Сотомин (https://github.com/sotomin/sotomin)';
const Address = 'https://github.com/sotomin/sotomin';
const Levels = ['Легкотня', 'Потруднее', 'Не отгадаете', 'Вам решать...'];

const isOpened = (shown) => shown.fill >= 0 && shown.fill <= 6;
const isCovered = (shown) => shown.fill === Covered && shown.text === null;
const isFlagged = (shown) => shown.fill === Covered && shown.text === 'red';

// What the page shows around the board.
async function Texts(page) {
  return page.evaluate(() => {
    const main = document.querySelector('.sotomin-main');
    const canvas = main && main.querySelector('canvas');
    const panel = main && main.querySelector('.sotomin-panel');
    const checks = {};
    document.querySelectorAll('.sotomin-main .sotomin-menu-item').forEach((item) => {
      checks[item.textContent] = item.getAttribute('aria-checked') === 'true';
    });
    const boxes = Array.from(document.querySelectorAll('.sotomin-box')).map((box) => ({
      id: box.dataset.box,
      caption: box.querySelector('.sotomin-caption-text').textContent,
      text: box.querySelector('.sotomin-box-text').textContent,
      icon: box.querySelector('.sotomin-icon-error') ? 'error'
          : box.querySelector('.sotomin-icon-information') ? 'information' : 'none',
    }));
    const dialog = document.querySelector('.sotomin-form.sotomin-modal:not(.sotomin-hidden)');
    return {
      title: document.title,
      caption: main && main.querySelector('.sotomin-caption-text').textContent,
      panel: panel && panel.textContent,
      hint: panel && panel.title,
      menus: main && Array.from(main.querySelectorAll('.sotomin-menu-title')).map((t) => t.textContent),
      separators: main ? main.querySelectorAll('.sotomin-separator').length : 0,
      checks,
      canvas: canvas && {width: canvas.width, height: canvas.height},
      outer: main && {width: main.offsetWidth, height: main.offsetHeight},
      boxes,
      dialog: dialog && {
        caption: dialog.querySelector('.sotomin-caption-text').textContent,
        labels: Array.from(dialog.querySelectorAll('.sotomin-label')).map((l) => l.textContent),
        edits: Array.from(dialog.querySelectorAll('.sotomin-edit')).map((e) => e.value),
        focusedEdit: Array.from(dialog.querySelectorAll('.sotomin-edit')).indexOf(document.activeElement),
        selection: document.activeElement && document.activeElement.tagName === 'INPUT' ?
            [document.activeElement.selectionStart, document.activeElement.selectionEnd] : null,
      },
      ended: document.querySelector('.sotomin-ended') &&
          document.querySelector('.sotomin-ended').textContent,
    };
  });
}

// What a message box says, without the number that names it.
const Contents = (boxes) => boxes.map(({caption, text, icon}) => ({caption, text, icon}));

async function Click(page, origin, cell, button = 'left') {
  await page.mouse.move(origin.x + cell.x + 0.5, origin.y + cell.y + 0.5);
  await page.mouse.down({button});
  await page.mouse.up({button});
}

// A page element's middle, clicked with the mouse.
async function ClickElement(page, selector, text) {
  const point = await page.evaluate((selector, text) => {
    const element = Array.from(document.querySelectorAll(selector))
        .find((candidate) => text === undefined || candidate.textContent === text);
    if (!element) return null;
    const rect = element.getBoundingClientRect();
    return {x: rect.left + rect.width / 2, y: rect.top + rect.height / 2};
  }, selector, text);
  assert.ok(point, `${selector} ${text ?? ''} is on the page`);
  await page.mouse.click(point.x, point.y);
}

async function Choose(page, menu, item) {
  await ClickElement(page, '.sotomin-main .sotomin-menu-title', menu);
  await ClickElement(page, '.sotomin-main .sotomin-open .sotomin-menu-item', item);
}

async function WaitForBoard(page, board, what, check) {
  return WaitFor(what, async () => {
    const shown = await ReadBoard(page, board);
    return check(shown) ? shown : null;
  });
}

async function WaitForTexts(page, what, check) {
  return WaitFor(what, async () => {
    const texts = await Texts(page);
    return check(texts) ? texts : null;
  });
}

function ExpectLevel(texts, level) {
  const marks = Object.fromEntries(Levels.map((name) => [name, texts.checks[name]]));
  assert.deepEqual(marks, Object.fromEntries(Levels.map((name) => [name, name === level])),
                   `only ${level} is checked`);
  assert.ok(!texts.checks['Выход'] && !texts.checks['О программе'] && !texts.checks['Дополнительно']);
}

// The main window sized to the board, as the window of the Windows build is.
async function ExpectBoardOnScreen(page, board, mines) {
  const texts = await WaitForTexts(page, `the board of side ${board.side}`,
      (t) => t.canvas && t.canvas.width === board.clientWidth && t.panel === String(mines));
  assert.deepEqual(texts.canvas, {width: board.clientWidth, height: board.clientHeight});
  assert.deepEqual(texts.outer, {width: board.outerWidth, height: board.outerHeight});
  await WaitForBoard(page, board, 'every cell covered', (shown) => shown.every(isCovered));
  return texts;
}

async function MediumBoardAtStart(page) {
  const board = Board(10);
  const texts = await ExpectBoardOnScreen(page, board, 43);
  assert.equal(texts.caption, Caption);
  assert.equal(texts.title, 'Сотомин', 'the page has the application\'s title, not the caption');
  assert.equal(texts.hint, 'Number of mines');
  assert.deepEqual(texts.menus, ['Игра', 'Инфо']);
  assert.equal(texts.separators, 1);
  ExpectLevel(texts, 'Потруднее');
  assert.equal(board.cells.length, 271);
  assert.equal(await page.evaluate(() => document.querySelector('link[rel="icon"]') !== null), true,
               'the page has the game\'s icon');
  return board;
}

// The first open never finds a mine; a blank cell opens its neighbours, and theirs, until every
// opened blank cell has all its neighbours opened. A first open that is a count is tried again
// on a new game.
async function FirstOpenWithItsFlood(page, board, origin) {
  const candidates = [135, 100, 170, 60, 210, 40, 230, 120, 150, 90, 180, 75, 195, 110, 160];
  for (const index of candidates) {
    const cell = board.cells[index];
    await Click(page, origin, cell);
    const shown = await WaitForBoard(page, board, `cell ${index} opened`,
                                     (s) => s[index].fill !== Covered);
    assert.ok(isOpened(shown[index]), 'the first open is never a mine');
    if (shown[index].fill === 0) {
      for (const other of board.cells) {
        if (shown[other.index].fill === 0) {
          assert.ok(other.neighbours.every((n) => isOpened(shown[n])),
                    `every neighbour of the opened blank cell ${other.index} is opened`);
        }
        assert.notEqual(shown[other.index].fill, Mine);
      }
      assert.ok(shown.filter(isOpened).length >= 1 + cell.neighbours.length, 'a flood');
      assert.equal((await Texts(page)).panel, '43');
      return shown;
    }
    await ClickElement(page, '.sotomin-main .sotomin-button', 'Поехали');
    await WaitForBoard(page, board, 'a new board', (s) => s.every(isCovered));
  }
  throw new Error('no first open made a flood');
}

// An opened count cell beside covered cells: a chord on it opens a mine.
function ChordTarget(board, shown) {
  return board.cells.find((cell) => shown[cell.index].fill >= 1 && shown[cell.index].fill <= 6 &&
      cell.neighbours.some((n) => isCovered(shown[n])));
}

async function FlagsCountDownBelowZero(page, board, origin, shown, chord) {
  const targets = board.cells.filter((cell) => isCovered(shown[cell.index]) &&
      cell !== chord && !chord.neighbours.includes(cell.index)).slice(0, 44);
  assert.equal(targets.length, 44, 'enough covered cells to flag');
  await Click(page, origin, targets[0], 'right');
  await WaitForTexts(page, 'the counter at 42', (t) => t.panel === '42');
  let now = await ReadBoard(page, board);
  assert.ok(isFlagged(now[targets[0].index]), 'a flag is a red X on the covered cell');
  for (const cell of targets.slice(1)) {
    await Click(page, origin, cell, 'right');
  }
  await WaitForTexts(page, 'the counter below zero', (t) => t.panel === '-1');
  await Click(page, origin, targets[5], 'right');
  await WaitForTexts(page, 'the counter back at 0', (t) => t.panel === '0');
  now = await ReadBoard(page, board);
  assert.ok(isCovered(now[targets[5].index]), 'an unflagged cell is plain covered again');
  await Click(page, origin, targets[5], 'right');
  await WaitForTexts(page, 'the counter at -1 again', (t) => t.panel === '-1');
  now = await ReadBoard(page, board);
  assert.ok(targets.every((cell) => isFlagged(now[cell.index])));
  return targets;
}

// Left released with the right held: the chord opens every covered neighbour, and each mine among
// them loses the game again, with its own box: as many boxes as the cell's count. The first box
// is up over a board that shows every mine; the window takes no input meanwhile; Enter closes
// each box, and the chord's neighbours after each mine are opened after it.
async function ChordLosesAndShowsEveryMine(page, board, origin, chord, flags, count) {
  await page.mouse.move(origin.x + chord.x + 0.5, origin.y + chord.y + 0.5);
  await page.mouse.down({button: 'right'});
  await page.mouse.down({button: 'left'});
  await page.mouse.up({button: 'left'});
  let texts = await WaitForTexts(page, 'the loss box', (t) => t.boxes.length === 1);
  await page.mouse.up({button: 'right'});
  let shown = await ReadBoard(page, board);
  assert.equal(shown.filter((s) => s.fill === Mine).length, 43, 'every mine is shown, in red');
  // Start, under the box, is not pressed.
  await ClickElement(page, '.sotomin-main .sotomin-button', 'Поехали');

  for (let box = 1; box <= count; box++) {
    assert.deepEqual(Contents(texts.boxes), [{caption: 'Облом...', text: 'Кирдык', icon: 'error'}], `loss box ${box}`);
    const closed = texts.boxes[0].id;
    await page.keyboard.press('Enter');
    texts = await WaitForTexts(page, `loss box ${box} closed by Enter`,
        (t) => t.boxes.length === 0 || (t.boxes.length === 1 && t.boxes[0].id !== closed));
  }
  assert.equal(texts.boxes.length, 0, `one loss box for each of the ${count} mines`);
  shown = await ReadBoard(page, board);
  assert.equal(shown.filter((s) => s.fill === Mine).length, 43,
               'no new game: the window took no input while the box was up');
  assert.ok(chord.neighbours.every((n) => shown[n].fill === Mine || isOpened(shown[n])),
            'the chord opened all its neighbours, those after the mines too');
  assert.ok(flags.every((flag) => shown[flag.index].text === 'black'),
            'once the game is over the flags are black');
  assert.equal((await Texts(page)).panel, '-1');
}

async function StartClearsTheGame(page, board, origin) {
  await ClickElement(page, '.sotomin-main .sotomin-button', 'Поехали');
  await ExpectBoardOnScreen(page, board, 43);
  await Click(page, origin, board.cells[135]);
  await WaitForBoard(page, board, 'a board that takes input again',
                     (s) => isOpened(s[135]));
}

async function LevelsResizeTheBoard(page) {
  await Choose(page, 'Игра', 'Не отгадаете');
  let texts = await ExpectBoardOnScreen(page, Board(13), 99);
  ExpectLevel(texts, 'Не отгадаете');
  assert.equal(Board(13).cells.length, CellCount(13));
  await Choose(page, 'Игра', 'Легкотня');
  texts = await ExpectBoardOnScreen(page, Board(5), 10);
  ExpectLevel(texts, 'Легкотня');
}

// The largest side whose window fits in the page's visible area, as the game bounds Custom.
function LargestFittingSide(area) {
  let side = 2;
  while (side < 100) {
    const next = Board(side + 1);
    if (next.outerWidth > area.width || next.outerHeight > area.height) break;
    side++;
  }
  return side;
}

async function OpenCustomDialog(page) {
  await Choose(page, 'Игра', 'Вам решать...');
  return WaitForTexts(page, 'the dialog', (t) => t.dialog !== null);
}

async function CustomDialogShowsClampedValues(page) {
  let texts = await OpenCustomDialog(page);
  assert.equal(texts.dialog.caption, 'Выбор');
  assert.deepEqual(texts.dialog.labels, ['Размерчик', 'Кол-во мин']);
  assert.deepEqual(texts.dialog.edits, ['5', '10'], 'the values in force after Easy');
  assert.equal(texts.dialog.focusedEdit, 0, 'the size has the focus');
  assert.deepEqual(texts.dialog.selection, [0, 1], 'with its text selected');
  ExpectLevel(texts, 'Вам решать...');
  const area = await page.evaluate(() => ({
    width: document.documentElement.clientWidth, height: document.documentElement.clientHeight,
  }));

  await page.keyboard.type('200');
  await page.keyboard.press('Tab');
  await page.keyboard.type('100000');
  await page.keyboard.press('Enter');
  const side = LargestFittingSide(area);
  const mines = Math.trunc(CellCount(side) / 2);
  await ExpectBoardOnScreen(page, Board(side), mines);
  texts = await OpenCustomDialog(page);
  assert.deepEqual(texts.dialog.edits, [String(side), String(mines)], 'the clamped values shown back');

  // The close box applies the texts as OK does.
  await page.keyboard.type('7');
  await page.keyboard.press('Tab');
  await page.keyboard.type('3');
  await ClickElement(page, '.sotomin-form.sotomin-modal .sotomin-close-box');
  await ExpectBoardOnScreen(page, Board(7), 3);
  texts = await OpenCustomDialog(page);
  assert.deepEqual(texts.dialog.edits, ['7', '3']);
  await page.keyboard.press('Enter');
  await WaitForTexts(page, 'the dialog closed by Enter', (t) => t.dialog === null);
  await ExpectBoardOnScreen(page, Board(7), 3);
  return Board(7);
}

async function InformationBoxes(page, board, origin) {
  await Choose(page, 'Инфо', 'О программе');
  let texts = await WaitForTexts(page, 'the first information box', (t) => t.boxes.length === 1);
  assert.deepEqual(Contents(texts.boxes), [{
    caption: 'О программе', text: `Небольшая вариация на тему сапёра. ${Address}`,
    icon: 'information',
  }]);
  await Click(page, origin, board.cells[18]);
  await page.keyboard.press('Enter');
  await WaitForTexts(page, 'the box closed', (t) => t.boxes.length === 0);
  await WaitForBoard(page, board, 'the board left as it was', (s) => s.every(isCovered));

  await Choose(page, 'Инфо', 'Дополнительно');
  texts = await WaitForTexts(page, 'the second information box', (t) => t.boxes.length === 1);
  assert.deepEqual(Contents(texts.boxes), [{
    caption: 'Реклама', text: `Здесь могла бы быть ваша реклама. ${Address}`, icon: 'information',
  }]);
  await ClickElement(page, '.sotomin-box .sotomin-button', 'OK');
  await WaitForTexts(page, 'the box closed by its button', (t) => t.boxes.length === 0);
}

// The browser's context menu does not open over the board.
async function NoContextMenuOnTheBoard(page, origin) {
  await page.evaluate(() => {
    window.contextMenus = [];
    window.addEventListener('contextmenu', (event) => {
      window.contextMenus.push(event.defaultPrevented);
    });
  });
  await page.mouse.click(origin.x + 3, origin.y + 150, {button: 'right'});
  const seen = await WaitFor('the context menu event', () =>
    page.evaluate(() => (window.contextMenus.length > 0 ? window.contextMenus : null)));
  assert.deepEqual(seen, [true]);
}

async function ExitEndsTheProgram(page) {
  await Choose(page, 'Игра', 'Выход');
  const texts = await WaitForTexts(page, 'the page saying the game has ended', (t) => t.ended);
  assert.match(texts.ended, /Программа завершена/);
  assert.equal(await page.evaluate(() => document.querySelectorAll('.sotomin-form').length), 0);
  await Promise.all([page.waitForNavigation({waitUntil: 'load'}),
                     ClickElement(page, '.sotomin-ended a', 'Запустить снова')]);
  await WaitFor('the game started again', () => page.evaluate(() =>
    performance.getEntriesByName('sotomin-first-paint').length > 0));
  await ExpectBoardOnScreen(page, Board(10), 43);
}

const site = path.resolve(process.argv[2] ?? 'build/web/site');
const server = await Serve(site);
const browser = await Launch();
let failures = 0;
try {
  const {page} = await OpenPage(browser, server.url, {log: false});
  await WaitFor('the first board', () => page.evaluate(() =>
    performance.getEntriesByName('sotomin-first-paint').length > 0));
  const step = async (name, run) => {
    const result = await run();
    console.log(`ok - ${name}`);
    return result;
  };
  const medium = await step('the Medium board at start', () => MediumBoardAtStart(page));
  const origin = await ClientOrigin(page);
  const opened = await step('a first open with its flood', () =>
    FirstOpenWithItsFlood(page, medium, origin));
  const chord = ChordTarget(medium, opened);
  const flags = await step('flags with the counter going down and below zero', () =>
    FlagsCountDownBelowZero(page, medium, origin, opened, chord));
  await step('a chord, its loss boxes closed by Enter and every mine shown', () =>
    ChordLosesAndShowsEveryMine(page, medium, origin, chord, flags, opened[chord.index].fill));
  await step('Start clears the game', () => StartClearsTheGame(page, medium, origin));
  await step('Medium, Hard and Easy resize the board', () => LevelsResizeTheBoard(page));
  const custom = await step('the custom dialog shows the clamped values back', () =>
    CustomDialogShowsClampedValues(page));
  await step('both information boxes', async () =>
    InformationBoxes(page, custom, await ClientOrigin(page)));
  await step('no context menu on the board', async () =>
    NoContextMenuOnTheBoard(page, await ClientOrigin(page)));
  await step('Exit ends the program, and the page starts it again', () => ExitEndsTheProgram(page));
} catch (error) {
  failures++;
  console.error(`not ok - ${error.stack ?? error}`);
} finally {
  await browser.close();
  server.stop();
}
process.exit(failures === 0 ? 0 : 1);
