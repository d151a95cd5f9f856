// The web page's size and speed, printed: the sum of each file's size compressed with gzip -9,
// and the time from the start of the page's load to its first painted board on 127.0.0.1, beside
// the same for a module with the game's link options that draws one hexagon, loaded the same way
// in the same run. No assertion: the figures are for reading.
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

// One load in a fresh page with the cache off: from the start of the navigation until the browser
// has shown the first board the program drew (the frame after it).
async function LoadTime(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setCacheEnabled(false);
    await page.goto(url, {waitUntil: 'load'});
    return await WaitFor(`the first paint of ${url}`, () => page.evaluate(() => {
      const mark = performance.getEntriesByName('sotomin-first-frame')[0];
      return mark ? mark.startTime : null;
    }));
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

const servers = [await Serve(path.resolve(site)), await Serve(path.resolve(floor))];
const browser = await Launch();
try {
  const times = {game: [], floor: []};
  // A load of each first, not counted: the browser's own start-up.
  await LoadTime(browser, servers[0].url);
  await LoadTime(browser, servers[1].url);
  for (let run = 0; run < runs; run++) {
    times.game.push(await LoadTime(browser, servers[0].url));
    times.floor.push(await LoadTime(browser, servers[1].url));
  }
  const game = median(times.game);
  const hexagon = median(times.floor);
  console.log(`load to first painted board, median of ${runs} loads on 127.0.0.1:`);
  console.log(`  the game          ${game.toFixed(1).padStart(7)} ms (from ${Math.min(...times.game).toFixed(1)} to ${Math.max(...times.game).toFixed(1)})`);
  console.log(`  one hexagon       ${hexagon.toFixed(1).padStart(7)} ms (from ${Math.min(...times.floor).toFixed(1)} to ${Math.max(...times.floor).toFixed(1)})`);
  console.log(`  ratio             ${(game / hexagon).toFixed(2).padStart(7)} (goal: at most 1.5)`);
} finally {
  await browser.close();
  for (const server of servers) server.stop();
}
