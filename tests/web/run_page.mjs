// Runs a GoogleTest program built for the page in the engine of the test (lib/browser.mjs) and
// exits with its result.
// Usage: node run_page.mjs <folder> <page.html> [gtest arguments...]
import path from 'node:path';
import process from 'node:process';
import {Launch, OpenPage, Serve, WaitFor} from './lib/browser.mjs';

const [folder, pageName, ...testArguments] = process.argv.slice(2);
const query = testArguments.map((argument) => `gtest=${encodeURIComponent(argument)}`).join('&');
const server = await Serve(path.resolve(folder));
const browser = await Launch();
let result = 1;
try {
  const {page} = await OpenPage(browser, `${server.url}${pageName}${query ? '?' + query : ''}`);
  result = await WaitFor('the tests to finish', () =>
    page.evaluate(() => (window.sotominTestResult === undefined ? null : {value: window.sotominTestResult})),
    300000);
  result = result.value;
} finally {
  await browser.close();
  server.stop();
}
process.exit(result === 0 ? 0 : 1);
