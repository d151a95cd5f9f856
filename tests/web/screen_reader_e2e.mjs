// What a screen reader reads of the page (Chromium's accessibility tree, through its devtools
// protocol; Firefox and WebKit give the tests none): the board a named image whose description
// tells the level and the mines left, kept up to date; the checked level by its name alone; the
// dialog modal, its edits named by their labels; a box's message its description.
// Usage: node screen_reader_e2e.mjs <site folder>
import assert from 'node:assert/strict';
import path from 'node:path';
import process from 'node:process';
import {Launch, OpenGame, Serve, WaitFor} from './lib/browser.mjs';
import {Board, ClickCell, Covered, ReadBoard} from './lib/board.mjs';
import {RunSteps} from './lib/steps.mjs';

// Every node of the tree that has a role, flattened.
async function Nodes(page) {
  const found = [];
  const walk = (node) => {
    if (node.role && node.role !== 'none' && node.role !== 'generic') found.push(node);
    for (const child of node.children ?? []) walk(child);
  };
  walk(await page.accessibility.snapshot({interestingOnly: false}));
  return found;
}

const Find = async (page, role, name) => (await Nodes(page)).filter((node) =>
  node.role === role && (name === undefined || node.name === name));

const Keys = async (page, ...names) => {
  for (const name of names) await page.keyboard.press(name);
};

await RunSteps(async ({step, cleanup}) => {
  const server = await Serve(path.resolve(process.argv[2] ?? 'build/web/site'));
  cleanup(server.stop);
  const browser = await Launch();
  cleanup(() => browser.close());
  const page = await OpenGame(browser, server.url, {log: false});

  await step('the board is a named image that tells the level and the mines left', async () => {
    const [image] = await Find(page, 'image', 'Игровое поле');
    assert.ok(image, 'no image named «Игровое поле»');
    assert.equal(image.description, 'Уровень «Потруднее», поле со стороной 10, осталось мин: 43');
    const board = Board(10);
    await ClickCell(page, board.cells[0]);
    // A flag on a cell the first open left covered.
    const covered = await WaitFor('a cell left covered', async () => {
      const fills = await ReadBoard(page, board);
      return board.cells.find((cell, index) => fills[index].fill === Covered);
    });
    await ClickCell(page, covered, 'right');
    await WaitFor('the description with a flag fewer', async () =>
      (await Find(page, 'image', 'Игровое поле'))[0]?.description.endsWith('осталось мин: 42'));
  });

  await step('the checked level is read by its name alone', async () => {
    await Keys(page, 'F10', 'ArrowDown');
    const checked = await WaitFor('the open menu', async () =>
      (await Nodes(page)).filter((node) => node.checked === true || node.checked === 'true'));
    await Keys(page, 'Escape', 'Escape');
    assert.deepEqual(checked.map((node) => [node.role, node.name]),
                     [['menuitemcheckbox', 'Потруднее']]);
  });

  await step('the dialog is modal and its edits are named by their labels', async () => {
    await Keys(page, 'F10', 'ArrowDown', 'ArrowUp', 'ArrowUp', 'Enter');
    const dialog = await WaitFor('the dialog', async () =>
      (await Find(page, 'dialog', 'Выбор'))[0]);
    try {
      assert.equal(dialog.modal, true, 'the dialog is not modal');
      const edits = await Find(page, 'textbox');
      assert.deepEqual(edits.map((edit) => edit.name), ['Размерчик', 'Кол-во мин']);
    } finally {
      await Keys(page, 'Enter');
      await WaitFor('the dialog closed', async () =>
        (await Find(page, 'dialog', 'Выбор')).length === 0);
    }
  });

  await step('a box\'s message is its description', async () => {
    await Keys(page, 'F10', 'ArrowRight', 'ArrowDown', 'Enter');
    const box = await WaitFor('the box', async () =>
      (await Find(page, 'alertdialog', 'О программе'))[0]);
    assert.equal(box.description,
                 'Небольшая вариация на тему сапёра. https://github.com/sotomin/sotomin');
    await Keys(page, 'Enter');
  });
});
