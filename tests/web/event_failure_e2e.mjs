// What goes wrong while the game runs is told in Russian: a browser call that throws while the
// page hands the program an event (here putImageData, during a click) ends the program as its
// other failures do, saying so with the link that starts it again; a new game whose memory the
// browser refuses says so and leaves the game that was being played, whole on the screen.
// Usage: node event_failure_e2e.mjs <site folder>
import assert from 'node:assert/strict';
import path from 'node:path';
import process from 'node:process';
import {Engine, Launch, OpenGame, Serve, WaitFor} from './lib/browser.mjs';
import {Board, ClickCell, Covered, ReadBoard} from './lib/board.mjs';
import {Choose} from './lib/clicks.mjs';
import {RunSteps} from './lib/steps.mjs';

const Ended = (page) => WaitFor('the page saying the program ended', () => page.evaluate(() => {
  const ended = document.querySelector('.sotomin-ended');
  const link = ended && ended.querySelector('a');
  return ended && {text: ended.textContent, reloads: link !== null && link.href === location.href,
                   windows: document.querySelectorAll('.sotomin-form').length};
}));

async function ExceptionDuringAClick(browser, url) {
  const page = await OpenGame(browser, url, {log: false});
  await page.evaluate(() => {
    CanvasRenderingContext2D.prototype.putImageData = () => {
      throw new Error('the canvas is gone');
    };
  });
  await ClickCell(page, Board(10).cells[135]);
  assert.deepEqual(await Ended(page), {
    text: 'Программа завершилась с ошибкой. Запустить снова', reloads: true, windows: 0,
  });
  await page.close();
}

const BoxText = (page) => WaitFor('a box', () => page.evaluate(() =>
  document.querySelector('.sotomin-box .sotomin-box-text')?.textContent));

async function NewGameWithoutMemory(url) {
  const browser = await Launch({width: 3000, height: 3000, deviceScaleFactor: 2});
  try {
    const page = await OpenGame(browser, url, {log: false});
    // From now on the program's memory cannot grow.
    await page.evaluate(() => {
      WebAssembly.Memory.prototype.grow = () => {
        throw new RangeError('no more memory');
      };
    });
    await Choose(page, 'Игра', 'Вам решать...');
    await WaitFor('the dialog', () => page.evaluate(() =>
      document.activeElement && document.activeElement.matches('.sotomin-modal input')));
    await page.evaluate(() => {
      const [size, mines] = document.querySelectorAll('.sotomin-modal input');
      size.value = '100';
      mines.value = '100';
    });
    await page.keyboard.press('Enter');
    assert.equal(await BoxText(page), 'Не хватает памяти для нового поля. Игра продолжается.');
    const shown = await page.evaluate(() => ({
      client: [document.querySelector('.sotomin-main .sotomin-client').offsetWidth,
               document.querySelector('.sotomin-main .sotomin-client').offsetHeight],
      panel: document.querySelector('.sotomin-main .sotomin-panel').textContent,
    }));
    assert.deepEqual(shown, {client: [520, 402], panel: '43'}, 'the Medium game is left');
    const cells = await ReadBoard(page, Board(10));
    assert.ok(cells.every((cell) => cell.fill === Covered), 'the Medium board shows, covered');
  } finally {
    await browser.close();
  }
}

await RunSteps(async ({step, skip, cleanup}) => {
  const server = await Serve(path.resolve(process.argv[2] ?? 'build/web/site'));
  cleanup(server.stop);
  const browser = await Launch();
  cleanup(() => browser.close());
  await step('an exception in a browser call during a click ends the program, saying so',
             () => ExceptionDuringAClick(browser, server.url));
  const refused = 'a new game whose memory is refused says so and leaves the game being played';
  if (Engine === 'webkit') {
    skip(refused, 'the virtual display holds no page large enough for a board whose picture ' +
         'needs more memory than the page has');
  } else {
    await step(refused, () => NewGameWithoutMemory(server.url));
  }
});
