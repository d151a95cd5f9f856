// The page as an installable, offline one: its manifest and its worker's cache carry the
// project's version; once visited, it loads and plays with the network gone (the server's
// switch off); and a new version of the site replaces the kept files on the next visits. The
// test serves a copy of the site of its own, which it turns into the next version while the
// browser has the first. It waits on the worker's own state and events, never on the caches.
// In the engine of the test (lib/browser.mjs); whether the browser would install the page,
// Chromium alone tells.
// Usage: node offline_e2e.mjs <site folder> <project version>
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import {Engine, Launch, OpenPage, ServeBehindSwitch, WaitFor} from './lib/browser.mjs';
import {Board, ClickCell, Covered, ReadBoard} from './lib/board.mjs';
import {RunSteps} from './lib/steps.mjs';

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

// The site as it was put on its host some time ago: its files' times are earlier than any that
// the next version's are given, so that the server answers a browser that asks whether they
// have changed since with the new files (Python's server compares whole seconds).
function CopyOfTheSite(folder) {
  fs.cpSync(site, folder, {recursive: true});
  const earlier = new Date(Date.now() - 3600 * 1000);
  for (const name of fs.readdirSync(folder)) fs.utimesSync(path.join(folder, name), earlier, earlier);
}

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

// The page's worker once it has taken over and controls the page: its own events, awaited in
// the page. A worker's state is 'activated' once its activation (the older caches dropped) has
// ended.
const WorkerInControl = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.ready;
  const worker = registration.active;
  if (worker.state !== 'activated') {
    await new Promise((resolve) => worker.addEventListener('statechange', () => {
      if (worker.state === 'activated') resolve();
    }));
  }
  if (navigator.serviceWorker.controller !== worker) {
    await new Promise((resolve) => navigator.serviceWorker.addEventListener(
        'controllerchange', resolve, {once: true}));
  }
  return navigator.serviceWorker.controller.state;
});

// The update check that a visit makes, asked for by the page (the browser's own after the last
// visit may be under way too): the site's new worker installs, takes the page over from the one
// in control, and its activation ends; or it fails to install and is 'redundant'.
const UpdateTakesOver = (page) => page.evaluate(async () => {
  const before = navigator.serviceWorker.controller;
  const registration = await navigator.serviceWorker.ready;
  const found = new Promise((resolve) => registration.addEventListener('updatefound', resolve));
  await registration.update().catch(() => {});
  if (!registration.installing && !registration.waiting &&
      navigator.serviceWorker.controller === before) {
    await found;
  }
  const worker = registration.installing || registration.waiting ||
      navigator.serviceWorker.controller;
  await new Promise((resolve) => {
    const ended = () => ['activated', 'redundant'].includes(worker.state) && resolve();
    worker.addEventListener('statechange', ended);
    ended();
  });
  if (worker.state === 'activated' && navigator.serviceWorker.controller !== worker) {
    await new Promise((resolve) => navigator.serviceWorker.addEventListener(
        'controllerchange', resolve, {once: true}));
  }
  return worker.state;
});

async function Versions(page) {
  const manifest = await page.evaluate(async () =>
    (await fetch(document.querySelector('link[rel="manifest"]').href)).json());
  assert.equal(manifest.version, version, 'the manifest carries the project\'s version');
  assert.equal(manifest.display, 'standalone');
  assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
  assert.equal(await WorkerInControl(page), 'activated');
  assert.ok(await OneCacheOf(page, version), 'the cache is named by the project\'s version');
}

async function Installable(page) {
  const session = await page.createCDPSession();
  const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], 'the browser would install the page');
}

// The worker keeps every file as it installs, before it is active.
async function KeepsEveryFile(page) {
  assert.equal(await WorkerInControl(page), 'activated');
  const served = fs.readdirSync(site).filter((name) => name !== 'sw.js');
  assert.deepEqual(await KeptFiles(page), ['', ...served].sort(),
                   'the site\'s folder and every file in it but the worker are kept');
}

async function PlaysOffline(page, server) {
  server.setOnline(false);
  try {
    await page.reload({waitUntil: 'load'});
    await FirstPaint(page);
    assert.equal(await page.evaluate(() =>
      fetch('sw.js', {cache: 'no-store'}).then(() => 'fetched', () => 'offline')),
                 'offline', 'the network is gone');
    const board = Board(10);
    const cell = board.cells[135];
    await WaitFor('every cell covered', async () =>
      (await ReadBoard(page, board)).every((shown) => shown.fill === Covered));
    await ClickCell(page, cell);
    const shown = await WaitFor('the first open', async () => {
      const now = await ReadBoard(page, board);
      return now[cell.index].fill !== Covered ? now : null;
    });
    assert.ok(shown[cell.index].fill >= 0 && shown[cell.index].fill <= 6,
              'the first open is a safe cell');
  } finally {
    server.setOnline(true);
  }
}

async function NewVersionReplacesTheKeptFiles(page, folder) {
  MakeNextVersion(folder);
  // This visit still runs the kept files, while the new version's worker takes their place.
  assert.equal(await UpdateTakesOver(page), 'activated');
  assert.ok(await OneCacheOf(page, NextVersion), 'the new version\'s cache alone is left');
  await page.reload({waitUntil: 'load'});
  await FirstPaint(page);
  assert.equal(await page.evaluate(() =>
    document.querySelector('meta[name="sotomin-version"]')?.content), NextVersion,
               'the page is the new version\'s');
  assert.ok((await Fetched(page, 'game.js')).endsWith(`// ${NextVersion}\n`),
            'the program is the new version\'s');
}

await RunSteps(async ({step, skip, cleanup}) => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'sotomin-site-'));
  cleanup(() => fs.rmSync(folder, {recursive: true, force: true}));
  CopyOfTheSite(folder);
  const server = await ServeBehindSwitch(folder);
  cleanup(server.stop);
  const browser = await Launch();
  cleanup(() => browser.close());
  const {page} = await OpenPage(browser, server.url, {log: false});
  await FirstPaint(page);
  await step('the manifest and the cache carry the version', () => Versions(page));
  const installable = 'the browser would install the page';
  if (Engine === 'chromium') {
    await step(installable, () => Installable(page));
  } else {
    skip(installable, 'Chromium\'s devtools protocol alone tells it');
  }
  await step('the worker keeps every file of the site', () => KeepsEveryFile(page));
  await step('once visited, the page loads and plays offline', () => PlaysOffline(page, server));
  await step('a new version replaces the kept files on the next visits', () =>
    NewVersionReplacesTheKeptFiles(page, folder));
});
