// The web page's size and speed, printed: the sum of each file's size compressed with gzip -9,
// and the time from the start of the page's load to its first painted board on 127.0.0.1, beside
// the same for a module with the game's link options that draws one hexagon, loaded the same way
// in the same run, each split where the time goes: the download of the module (its .js and its
// .wasm), their compile (the script's run until the module is instantiated), the program's start
// until it has drawn its board, and the browser's first paint of it. No assertion: the figures
// are for reading.
// Usage: node size_speed.mjs <site folder> <floor folder> [runs, default 25]
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import process from 'node:process';
import {Launch, Serve, WaitFor} from '../../tests/web/lib/browser.mjs';

const [site, floor, runsText] = process.argv.slice(2);
const runs = Number(runsText ?? 25);

function GzipSizes(folder) {
  return fs.readdirSync(folder).filter((name) => fs.statSync(path.join(folder, name)).isFile())
      .sort().map((name) => {
        const file = path.join(folder, name);
        const compressed = execFileSync('gzip', ['-9', '-c', file]).length;
        return {name, size: fs.statSync(file).size, compressed};
      });
}

const kib = (bytes) => (bytes / 1024).toFixed(1);

const phases = ['download', 'compile', 'start', 'paint'];

// The ends of the phases in the page, from the start of the navigation: its module's last byte,
// the module instantiated (Emscripten runs preRun then, before main), the board drawn and the
// board shown (the frame after it); null until the board is shown.
function PhaseEnds(module) {
  const shown = performance.getEntriesByName('sotomin-first-frame')[0];
  if (!shown) return null;
  const arrived = performance.getEntriesByType('resource')
      .filter((entry) => [`${module}.js`, `${module}.wasm`].includes(entry.name.split('/').pop()))
      .map((entry) => entry.responseEnd);
  return [Math.max(...arrived), performance.getEntriesByName('sotomin-instantiated')[0].startTime,
          performance.getEntriesByName('sotomin-first-paint')[0].startTime, shown.startTime];
}

// One load in a fresh page with the cache off, from the start of the navigation until the browser
// has shown the first board the program drew: the time of each phase and their sum.
async function LoadTime(browser, url, module) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setCacheEnabled(false);
    await page.evaluateOnNewDocument(() => {
      window.Module = {preRun: [() => performance.mark('sotomin-instantiated')]};
    });
    await page.goto(url, {waitUntil: 'load'});
    const ends = await WaitFor(`the first paint of ${url}`, () => page.evaluate(PhaseEnds, module));
    const times = {total: ends[ends.length - 1]};
    phases.forEach((phase, at) => {
      times[phase] = ends[at] - (at > 0 ? ends[at - 1] : 0);
    });
    return times;
  } finally {
    await context.close();
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const files = GzipSizes(site);
const total = files.reduce((sum, file) => sum + file.compressed, 0);
console.log('size of the page, each file compressed with gzip -9:');
for (const file of files) {
  console.log(`  ${file.name.padEnd(20)} ${kib(file.size).padStart(7)} KiB, ${kib(file.compressed).padStart(6)} KiB compressed`);
}
console.log(`  total                ${kib(total).padStart(22)} KiB compressed (goal: at most 250 KiB)`);

const pages = [{name: 'the game', module: 'game', folder: site, loads: []},
               {name: 'one hexagon', module: 'hexagon', folder: floor, loads: []}];
const servers = [];
for (const page of pages) servers.push(await Serve(path.resolve(page.folder)));
const browser = await Launch();
try {
  // A load of each first, not counted: the browser's own start-up.
  for (const [at, page] of pages.entries()) await LoadTime(browser, servers[at].url, page.module);
  for (let run = 0; run < runs; run++) {
    for (const [at, page] of pages.entries()) {
      page.loads.push(await LoadTime(browser, servers[at].url, page.module));
    }
  }
  const column = (value) => value.toFixed(1).padStart(9);
  console.log(`load to first painted board, median of ${runs} loads on 127.0.0.1, in ms:`);
  console.log(`${''.padEnd(14)}${[...phases, 'total'].map((phase) => phase.padStart(9)).join('')}`);
  for (const page of pages) {
    const totals = page.loads.map((load) => load.total);
    page.total = median(totals);
    const split = phases.map((phase) => column(median(page.loads.map((load) => load[phase]))));
    console.log(`  ${page.name.padEnd(12)}${split.join('')}${column(page.total)} (from ${Math.min(...totals).toFixed(1)} to ${Math.max(...totals).toFixed(1)})`);
  }
  console.log(`  ratio       ${(pages[0].total / pages[1].total).toFixed(2).padStart(45)} (goal: at most 1.3)`);
} finally {
  await browser.close();
  for (const server of servers) server.stop();
}
