// The page's offline cache is named by the version and a digest of the files it keeps: a rebuild
// that changes one file of the site and keeps the version writes a worker with a new cache name,
// and a returning player's next visits reach the changed file. And the page's identity as an
// installed app is its own folder: two copies of the site in two folders of one host are two
// apps. The test serves copies of the site of its own and rewrites a copy's worker with the
// build's own script.
// Usage: node cache_name_e2e.mjs <site folder> <project version> <cmake> <the build's sw.cmake>
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import {Launch, OpenPage, Serve, WaitFor} from './lib/browser.mjs';

const [site, version, cmake, workerScript] = process.argv.slice(2);
const CacheName = new RegExp(`^sotomin-${version.replaceAll('.', '\\.')}-[0-9a-f]{16}$`);
const Rebuilt = '/* rebuilt */\n';

const CacheNames = (page) => page.evaluate(() => caches.keys());

// The one cache of the page, once its worker has it.
async function KeptCache(page) {
  const names = await WaitFor('the worker\'s cache', async () => {
    const now = await CacheNames(page);
    return now.length === 1 ? now : null;
  });
  return names[0];
}

async function WorkerInControl(page) {
  await WaitFor('the worker in control of the page', () =>
    page.evaluate(() => navigator.serviceWorker.controller !== null));
}

// What a rebuild with one file changed leaves in the folder: the file, and the worker that the
// build writes after it.
function RebuildWithOneFileChanged(folder) {
  fs.appendFileSync(path.join(folder, 'page.css'), Rebuilt);
  execFileSync(cmake, [`-DSITE=${folder}`, '-P', workerScript], {stdio: 'inherit'});
}

// A copy of the site as deployed an hour ago: the server's Last-Modified of a file rewritten now
// differs from it, as a later deployment's would (the server dates files to the second).
function DeployedEarlier(folder) {
  fs.cpSync(site, folder, {recursive: true});
  const earlier = new Date(Date.now() - 3600 * 1000);
  for (const name of fs.readdirSync(folder)) fs.utimesSync(path.join(folder, name), earlier, earlier);
}

async function ARebuildReachesReturningPlayers(browser, root) {
  const folder = path.join(root, 'rebuilt');
  DeployedEarlier(folder);
  const server = await Serve(folder);
  try {
    const {page} = await OpenPage(browser, server.url, {log: false});
    await WorkerInControl(page);
    const first = await KeptCache(page);
    assert.match(first, CacheName, 'the cache is named by the version and a digest');

    RebuildWithOneFileChanged(folder);
    await page.reload({waitUntil: 'load'});
    const second = await WaitFor('the rebuild\'s cache alone', async () => {
      const names = await CacheNames(page);
      return names.length === 1 && names[0] !== first ? names[0] : null;
    });
    assert.match(second, CacheName, 'the rebuild\'s cache keeps the version in its name');
    await page.reload({waitUntil: 'load'});
    const css = await page.evaluate(async () => (await fetch('page.css')).text());
    assert.ok(css.endsWith(Rebuilt), 'the returning player gets the changed file');
  } finally {
    server.stop();
  }
}

async function TwoFoldersAreTwoApps(browser, root) {
  const host = path.join(root, 'host');
  for (const name of ['one', 'two']) fs.cpSync(site, path.join(host, name), {recursive: true});
  const server = await Serve(host);
  try {
    const ids = [];
    for (const name of ['one', 'two']) {
      const {page} = await OpenPage(browser, `${server.url}${name}/`, {log: false});
      const session = await page.createCDPSession();
      ids.push(await WaitFor(`the app id of ${name}/`, async () =>
        (await session.send('Page.getAppId')).appId));
      await page.close();
    }
    assert.deepEqual(ids, [`${server.url}one/`, `${server.url}two/`],
                     'each copy is the app of its own folder');
  } finally {
    server.stop();
  }
}

const root = fs.mkdtempSync(path.join(os.tmpdir(), 'sotomin-cache-name-'));
const browser = await Launch();
let failures = 0;
try {
  const step = async (name, run) => {
    await run();
    console.log(`ok - ${name}`);
  };
  await step('a rebuild that keeps the version names a new cache and reaches returning players',
             () => ARebuildReachesReturningPlayers(browser, root));
  await step('two copies of the site in two folders of one host are two apps',
             () => TwoFoldersAreTwoApps(browser, root));
} catch (error) {
  failures++;
  console.error(`not ok - ${error.stack ?? error}`);
} finally {
  await browser.close();
  fs.rmSync(root, {recursive: true, force: true});
}
process.exit(failures === 0 ? 0 : 1);
