// The page as an installable, offline one: its manifest and its worker's cache carry the
// project's version; once visited, it loads and plays with the network gone; and a new version
// of the site replaces the kept files on the next visits. The test serves a copy of the site of
// its own, which it turns into the next version while the browser has the first.
// Usage: node offline_e2e.mjs <site folder> <project version>
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import {Launch, OpenPage, Serve, WaitFor} from './lib/browser.mjs';
import {Board, ClientOrigin, Covered, ReadBoard} from './lib/board.mjs';

const [site, version] = process.argv.slice(2);
const NextVersion = `${version}-next`;

const FirstPaint = (page) => WaitFor('the first board', () => page.evaluate(() =>
  performance.getEntriesByName('sotomin-first-paint').length > 0));

const CacheNames = (page) => page.evaluate(() => caches.keys());
// The name of a version's cache: the version and a digest of the files it keeps.
const CacheOf = (release) =>
  new RegExp(`^sotomin-${release.replaceAll('.', '\\.')}-[0-9a-f]{16}$`);
const OneCacheOf = async (page, release) => {
  const names = await CacheNames(page);
  return names.length === 1 && CacheOf(release).test(names[0]);
};

// The names of the files that the page's cache keeps, as the site folder names them.
const KeptFiles = (page) => page.evaluate(async () => {
  const requests = await (await caches.open((await caches.keys())[0])).keys();
  return requests.map((request) => new URL(request.url).pathname.slice(1)).sort();
});

// What the page gets for one of its files, through its worker.
const Fetched = (page, file) => page.evaluate(async (file) => (await fetch(file)).text(), file);

// The site as its next version: its worker and manifest name that version, and its page and
// program carry a mark of it.
function MakeNextVersion(folder) {
  for (const name of ['sw.js', 'manifest.webmanifest']) {
    const file = path.join(folder, name);
    fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replaceAll(version, NextVersion));
  }
  const index = path.join(folder, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace(
      '<head>', `<head>\n<meta name="sotomin-version" content="${NextVersion}">`));
  fs.appendFileSync(path.join(folder, 'game.js'), `\n// ${NextVersion}\n`);
}

async function VersionsAndInstallability(page) {
  const manifest = await page.evaluate(async () =>
    (await fetch(document.querySelector('link[rel="manifest"]').href)).json());
  assert.equal(manifest.version, version, 'the manifest carries the project\'s version');
  assert.equal(manifest.display, 'standalone');
  assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
  await WaitFor('the worker in control of the page', () =>
    page.evaluate(() => navigator.serviceWorker.controller !== null));
  assert.ok(await OneCacheOf(page, version), 'the cache is named by the project\'s version');
  const session = await page.createCDPSession();
  const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], 'the browser would install the page');
}

async function KeepsEveryFile(page) {
  const served = fs.readdirSync(site).filter((name) => name !== 'sw.js');
  await WaitFor('every file of the site kept', async () =>
    (await KeptFiles(page)).length === served.length + 1);
  assert.deepEqual(await KeptFiles(page), ['', ...served].sort(),
                   'the site\'s folder and every file in it but the worker are kept');
}

// The browser's network emulation, for the page and for its worker, whose own fetches the
// page's emulation leaves alone. The worker's lasts as long as the session that set it: the
// network comes back when the returned function ends it.
async function GoOffline(browser, page) {
  await page.setOfflineMode(true);
  const worker = await browser.waitForTarget((target) => target.type() === 'service_worker');
  const session = await worker.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions',
                     {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  return async () => {
    await session.detach();
    await page.setOfflineMode(false);
  };
}

async function PlaysOffline(browser, page) {
  const goOnline = await GoOffline(browser, page);
  try {
    await page.reload({waitUntil: 'load'});
    await FirstPaint(page);
    assert.equal(await page.evaluate(() => fetch('sw.js').then(() => 'fetched', () => 'offline')),
                 'offline', 'the network is gone');
    const board = Board(10);
    const cell = board.cells[135];
    await WaitFor('every cell covered', async () =>
      (await ReadBoard(page, board)).every((shown) => shown.fill === Covered));
    const origin = await ClientOrigin(page);
    await page.mouse.click(origin.x + cell.x + 0.5, origin.y + cell.y + 0.5);
    const shown = await WaitFor('the first open', async () => {
      const now = await ReadBoard(page, board);
      return now[cell.index].fill !== Covered ? now : null;
    });
    assert.ok(shown[cell.index].fill >= 0 && shown[cell.index].fill <= 6,
              'the first open is a safe cell');
  } finally {
    await goOnline();
  }
}

async function NewVersionReplacesTheKeptFiles(page, folder) {
  MakeNextVersion(folder);
  await page.reload({waitUntil: 'load'});
  // This visit still runs the kept files, while the new version's worker takes their place.
  await WaitFor('the new version\'s cache alone', () => OneCacheOf(page, NextVersion));
  await page.reload({waitUntil: 'load'});
  await FirstPaint(page);
  assert.equal(await page.evaluate(() =>
    document.querySelector('meta[name="sotomin-version"]')?.content), NextVersion,
               'the page is the new version\'s');
  assert.ok((await Fetched(page, 'game.js')).endsWith(`// ${NextVersion}\n`),
            'the program is the new version\'s');
}

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'sotomin-site-'));
fs.cpSync(site, folder, {recursive: true});
const server = await Serve(folder);
const browser = await Launch();
let failures = 0;
try {
  const {page} = await OpenPage(browser, server.url, {log: false});
  await FirstPaint(page);
  const step = async (name, run) => {
    await run();
    console.log(`ok - ${name}`);
  };
  await step('the manifest and the cache carry the version, and the page is installable', () =>
    VersionsAndInstallability(page));
  await step('the worker keeps every file of the site', () => KeepsEveryFile(page));
  await step('once visited, the page loads and plays offline', () => PlaysOffline(browser, page));
  await step('a new version replaces the kept files on the next visits', () =>
    NewVersionReplacesTheKeptFiles(page, folder));
} catch (error) {
  failures++;
  console.error(`not ok - ${error.stack ?? error}`);
} finally {
  await browser.close();
  server.stop();
  fs.rmSync(folder, {recursive: true, force: true});
}
process.exit(failures === 0 ? 0 : 1);
