// The web page's size and speed, printed: the sum of each file's size compressed with gzip -9,
// and the time from the start of the page's load to its first painted board on 127.0.0.1, beside
// the same for a module with the game's link options that draws one hexagon, loaded the same way
// in the same run, each split where the time goes: the download of the module (its .js and its
// .wasm), their compile (the script's run until the module is instantiated), the program's start
// until it has drawn its board, and the browser's first paint of it. In each browser engine:
// Chromium, Firefox, and WebKit where there is an X display (scripts/with-display.sh gives one);
// WebDriver runs no script before the page's own, so WebKit's compile and start are one figure.
// No assertion: the figures are for reading.
// Usage: node size_speed.mjs <site folder> <floor folder> [runs, default 25]
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import process from 'node:process';
import {Engines, Launch, Serve, WaitFor} from '../../tests/web/lib/browser.mjs';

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
// the module instantiated (Emscripten runs preRun then, before main; null where nothing marked
// it), the board drawn and the board shown (the frame after it); null until the board is shown.
function PhaseEnds(module) {
  const shown = performance.getEntriesByName('sotomin-first-frame')[0];
  if (!shown) return null;
  const arrived = performance.getEntriesByType('resource')
      .filter((entry) => [`${module}.js`, `${module}.wasm`].includes(entry.name.split('/').pop()))
      .map((entry) => entry.responseEnd);
  const instantiated = performance.getEntriesByName('sotomin-instantiated')[0];
  return [Math.max(...arrived), instantiated ? instantiated.startTime : null,
          performance.getEntriesByName('sotomin-first-paint')[0].startTime, shown.startTime];
}

// The phases' times from their ends; one not marked is counted in the next.
function PhaseTimes(ends) {
  const times = {total: ends[ends.length - 1]};
  let start = 0;
  phases.forEach((phase, at) => {
    times[phase] = ends[at] === null ? null : ends[at] - start;
    if (ends[at] !== null) start = ends[at];
  });
  return times;
}

async function Ends(page, url, module) {
  await page.goto(url, {waitUntil: 'load'});
  return WaitFor(`the first paint of ${url}`, () => page.evaluate(PhaseEnds, module));
}

// One load in a fresh page with the cache off, from the start of the navigation until the browser
// has shown the first board the program drew: the time of each phase and their sum. WebKit's in
// a browser of its own, whose automation session keeps nothing.
async function LoadTime(engine, browser, url, module) {
  if (engine === 'webkit') {
    const fresh = await Launch({engine});
    try {
      return PhaseTimes(await Ends(await fresh.newPage(), url, module));
    } finally {
      await fresh.close();
    }
  }
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setCacheEnabled(false);
    await page.evaluateOnNewDocument(() => {
      window.Module = {preRun: [() => performance.mark('sotomin-instantiated')]};
    });
    return PhaseTimes(await Ends(page, url, module));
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

// A pause of up to one frame at 60 Hz before a load. The last phase waits for the browser's next
// frame; loads started one after another at a steady pace would meet the frame clock at the same
// phase each time, and one run's medians would differ from the next by as much as a frame.
const frame = 1000 / 60;
const PauseForAnyPhaseOfTheFrame = () =>
  new Promise((resolve) => setTimeout(resolve, Math.random() * frame));

// The engine's loads of each page, the first of each not counted (the browser's own start-up),
// and their medians.
async function MeasureIn(engine, servers) {
  const pages = [{name: 'the game', module: 'game', loads: []},
                 {name: 'one hexagon', module: 'hexagon', loads: []}];
  const browser = engine === 'webkit' ? null : await Launch({engine});
  try {
    for (const [at, page] of pages.entries()) {
      await LoadTime(engine, browser, servers[at].url, page.module);
    }
    for (let run = 0; run < runs; run++) {
      for (const [at, page] of pages.entries()) {
        await PauseForAnyPhaseOfTheFrame();
        page.loads.push(await LoadTime(engine, browser, servers[at].url, page.module));
      }
    }
  } finally {
    if (browser) await browser.close();
  }
  const column = (value) => (value === null ? '-' : value.toFixed(1)).padStart(9);
  console.log(`${engine}: load to first painted board, median of ${runs} loads on 127.0.0.1, ` +
              'in ms:');
  console.log(`${''.padEnd(14)}${[...phases, 'total'].map((phase) => phase.padStart(9)).join('')}`);
  for (const page of pages) {
    const totals = page.loads.map((load) => load.total);
    page.total = median(totals);
    const split = phases.map((phase) => {
      const times = page.loads.map((load) => load[phase]);
      return column(times.includes(null) ? null : median(times));
    });
    console.log(`  ${page.name.padEnd(12)}${split.join('')}${column(page.total)} (from ${Math.min(...totals).toFixed(1)} to ${Math.max(...totals).toFixed(1)})`);
  }
  console.log(`  ratio       ${(pages[0].total / pages[1].total).toFixed(2).padStart(45)} (goal: at most 1.3)`);
}

const servers = [await Serve(path.resolve(site)), await Serve(path.resolve(floor))];
try {
  for (const engine of Engines) {
    if (engine === 'webkit' && !process.env.DISPLAY) {
      console.log('webkit: not measured, no X display (scripts/with-display.sh gives one)');
      continue;
    }
    await MeasureIn(engine, servers);
  }
} finally {
  for (const server of servers) server.stop();
}
