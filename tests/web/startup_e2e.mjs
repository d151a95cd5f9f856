// An exception that escapes the game's start-up on the web backend: a box with its message,
// captioned with the application's title, and then the program ends normally (exit code 0).
// The page is titled by the application's title too, not by its main window's caption.
// Usage: node startup_e2e.mjs <folder with failing.html>
import assert from 'node:assert/strict';
import path from 'node:path';
import process from 'node:process';
import {Launch, OpenPage, Serve, WaitFor} from './lib/browser.mjs';

const server = await Serve(path.resolve(process.argv[2]));
const browser = await Launch();
let failed = false;
try {
  const {page} = await OpenPage(browser, `${server.url}failing.html`, {log: false});
  const box = await WaitFor('the exception\'s box', () => page.evaluate(() => {
    const box = document.querySelector('.sotomin-box');
    return box && {
      caption: box.querySelector('.sotomin-caption-text').textContent,
      text: box.querySelector('.sotomin-box-text').textContent,
      error: box.querySelector('.sotomin-icon-error') !== null,
      title: document.title,
    };
  }));
  assert.deepEqual(box, {caption: 'Сотомин', text: 'Сбой в обработчике.', error: true,
                         title: 'Сотомин'});
  await page.keyboard.press('Enter');
  const ended = await WaitFor('the end of the program', () =>
    page.evaluate(() => document.querySelector('.sotomin-ended')?.textContent));
  assert.match(ended, /^Программа завершена\./, 'the program ended with exit code 0');
  console.log('ok - an exception that escapes start-up is shown, and the program ends');
} catch (error) {
  failed = true;
  console.error(`not ok - ${error.stack ?? error}`);
} finally {
  await browser.close();
  server.stop();
}
process.exit(failed ? 1 : 0);
