// A page that cannot start the game says so, with a link that tries again: its module or its
// script missing or cut short, the module refused by the browser's content policy, or a browser
// without WebAssembly. Each
// case is a copy of the site, spoiled as the case says, served from a folder of its own.
// Usage: node load_failure_e2e.mjs <site folder>
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import {Engine, Launch, Serve, WaitFor} from './lib/browser.mjs';
import {RunSteps} from './lib/steps.mjs';

const site = path.resolve(process.argv[2] ?? 'build/web/site');
// Served from 127.0.0.1, the page either starts or fails in well under this.
const NoticeDeadline = 10000;

const Renamed = (folder, name) => [path.join(folder, name), path.join(folder, `${name}.old`)];
const CutShort = (folder, name) => {
  const file = path.join(folder, name);
  fs.truncateSync(file, Math.trunc(fs.statSync(file).size / 2));
};

// Each spoils its copy of the site; some mend it again, to try again with the link.
const Cases = [
  ...['game.wasm', 'game.js'].flatMap((name) => [
    {name: `${name} missing`, spoil: (folder) => fs.renameSync(...Renamed(folder, name)),
     mend: (folder) => fs.renameSync(...Renamed(folder, name).reverse())},
    {name: `${name} cut short`, spoil: (folder) => CutShort(folder, name)},
  ]),
  // A host whose policy allows the page's scripts but not compiling WebAssembly.
  {name: 'WebAssembly refused by the content policy', spoil: (folder) => {
    const index = path.join(folder, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>',
        '<head>\n<meta http-equiv="Content-Security-Policy" content="script-src \'self\'">'));
  }},
  {name: 'a browser without WebAssembly', spoil: () => {}, before: (page) =>
    page.evaluateOnNewDocument(() => {
      delete window.WebAssembly;
    }),
   cannot: {webkit: 'WebDriver runs no script of its own before the page\'s'}},
];

// What the page shows in place of the game.
async function Notice(page) {
  return WaitFor('the notice that the game could not be loaded', () => page.evaluate(() => {
    const alert = document.querySelector('[role="alert"]');
    const link = alert && alert.querySelector('a');
    return alert && {
      text: alert.textContent,
      link: link && link.textContent,
      reloads: link !== null && link.href === location.href,
      styled: alert.classList.contains('sotomin-notice'),
      loading: document.getElementById('sotomin-loading') !== null,
      windows: document.querySelectorAll('.sotomin-form').length,
    };
  }), NoticeDeadline);
}

async function ExpectNotice(page) {
  assert.deepEqual(await Notice(page), {
    text: 'Не удалось загрузить игру. Попробовать ещё раз', link: 'Попробовать ещё раз',
    reloads: true, styled: true, loading: false, windows: 0,
  });
}

// Once the site is whole again, the link starts the game.
async function TryAgainStartsTheGame(page) {
  await page.click('[role="alert"] a');
  await WaitFor('the game started', () => page.evaluate(() =>
    performance.getEntriesByName('sotomin-first-paint').length > 0));
  assert.equal(await page.evaluate(() => document.querySelector('[role="alert"]')), null);
}

await RunSteps(async ({step, skip, cleanup}) => {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'sotomin-load-failure-'));
  cleanup(() => fs.rmSync(root, {recursive: true, force: true}));
  const server = await Serve(root);
  cleanup(server.stop);
  const browser = await Launch();
  cleanup(() => browser.close());
  // Python's server, as many hosts, names no charset for a .txt.
  await step('notices.txt reads as written where the host names no charset', async () => {
    fs.cpSync(site, path.join(root, 'notices'), {recursive: true});
    const page = await browser.newPage();
    try {
      await page.goto(`${server.url}notices/notices.txt`, {waitUntil: 'load'});
      assert.match(await page.evaluate(() => document.body.textContent), /Сотомин/);
    } finally {
      await page.close();
    }
  });
  for (const [index, failure] of Cases.entries()) {
    const name = `${failure.name}: the page says so and offers to try again`;
    if (failure.cannot?.[Engine]) {
      skip(name, failure.cannot[Engine]);
      continue;
    }
    await step(name, async () => {
      const folder = path.join(root, String(index));
      fs.cpSync(site, folder, {recursive: true});
      failure.spoil(folder);
      const page = await browser.newPage();
      try {
        if (failure.before) await failure.before(page);
        await page.goto(`${server.url}${index}/`, {waitUntil: 'load'});
        await ExpectNotice(page);
        if (failure.mend) {
          failure.mend(folder);
          await TryAgainStartsTheGame(page);
        }
      } finally {
        await page.close();
      }
    });
  }
});
