// The painted Medium board's pixels against the painter's geometry: every cell's fill at its
// centre, every vertex of a sample of cells on the cell's outline within one pixel, nothing but
// the board's own colours at a pixel ratio of 1, and at a ratio of 2 each pixel shown as a square
// of four, unsmoothed.
// Usage: node board_pixels.mjs <site folder>
import assert from 'node:assert/strict';
import path from 'node:path';
import process from 'node:process';
import {Launch, OpenPage, Serve, WaitFor} from './lib/browser.mjs';
import {Board, Covered, Fills} from './lib/board.mjs';
import {DecodePng} from './lib/png.mjs';

const Background = [240, 240, 240];
const Grey = [128, 128, 128];
const Black = [0, 0, 0];
const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];

async function OpenGame(browser, url) {
  const {page} = await OpenPage(browser, url, {log: false});
  await WaitFor('the first board', () => page.evaluate(() =>
    performance.getEntriesByName('sotomin-first-paint').length > 0));
  return page;
}

async function CanvasImage(page) {
  const {width, height, data} = await page.evaluate(() => {
    const canvas = document.querySelector('.sotomin-main canvas');
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    return {width: image.width, height: image.height, data: Array.from(image.data)};
  });
  return {width, height, at: (x, y) => data.slice((y * width + x) * 4, (y * width + x) * 4 + 3)};
}

function CheckGeometry(image, board) {
  // The geometry this test works out agrees with the worked examples of the board's drawing.
  assert.deepEqual(board.cells[0].vertices,
                   [[169, 34], [159, 40], [159, 52], [169, 58], [179, 52], [179, 40]]);
  const lastOfMiddleRow = board.cells.find((cell) => cell.column === 18 && cell.row === 9);
  assert.deepEqual(lastOfMiddleRow.vertices,
                   [[449, 196], [439, 202], [439, 214], [449, 220], [459, 214], [459, 202]]);

  const covered = Fills[Covered];
  for (const cell of board.cells) {
    assert.deepEqual(image.at(cell.x, cell.y), covered, `the fill at the centre of cell ${cell.index}`);
  }
  const edge = (x, y) => same(image.at(x, y), Black) || same(image.at(x, y), Grey);
  const sample = board.cells.filter((cell, index) => index % 9 === 0 || index === 144);
  for (const cell of sample) {
    cell.vertices.forEach(([x, y], vertex) => {
      let near = false;
      for (let dy = -1; dy <= 1; dy++) {
        for (let dx = -1; dx <= 1; dx++) near ||= edge(x + dx, y + dy);
      }
      assert.ok(near, `vertex ${vertex} of cell ${cell.index} at (${x}, ${y}) is on an outline`);
      // Three pixels towards the centre is the inside of the cell.
      const inside = [Math.round(x + (cell.x - x) * 3 / Math.hypot(cell.x - x, cell.y - y)),
                      Math.round(y + (cell.y - y) * 3 / Math.hypot(cell.x - x, cell.y - y))];
      assert.ok(same(image.at(...inside), covered) || edge(...inside),
                `inside vertex ${vertex} of cell ${cell.index}`);
    });
  }
  // The left side of cell (0, 0) is black on the grey pen's second pixel; its right side is at
  // x = 179, not 180.
  assert.deepEqual(image.at(159, 46), Black);
  assert.deepEqual(image.at(158, 46), Grey);
  assert.deepEqual(image.at(179, 46), Black);
  assert.deepEqual(image.at(180, 46), covered);
}

function CheckNoBlends(image) {
  const allowed = [Background, Grey, Black, Fills[Covered]];
  for (let y = 0; y < image.height; y++) {
    for (let x = 0; x < image.width; x++) {
      const pixel = image.at(x, y);
      assert.ok(allowed.some((colour) => same(colour, pixel)),
                `pixel (${x}, ${y}) is ${pixel}, a blend`);
    }
  }
}

// At twice the pixels, the screen shows each of the image's pixels as two by two, unblended,
// but where the panel and the button stand over it.
async function CheckDoubledPixels(page, image) {
  const {clip, controls} = await page.evaluate(() => {
    const canvas = document.querySelector('.sotomin-main canvas').getBoundingClientRect();
    const controls = Array.from(document.querySelectorAll('.sotomin-main .sotomin-control'))
        .map((control) => {
          const rect = control.getBoundingClientRect();
          return {left: rect.left - canvas.left, top: rect.top - canvas.top,
                  right: rect.right - canvas.left, bottom: rect.bottom - canvas.top};
        });
    return {clip: {x: canvas.left, y: canvas.top, width: canvas.width, height: canvas.height},
            controls};
  });
  const shot = DecodePng(await page.screenshot({clip, type: 'png'}));
  assert.equal(shot.width, image.width * 2);
  assert.equal(shot.height, image.height * 2);
  for (let y = 0; y < shot.height; y++) {
    for (let x = 0; x < shot.width; x++) {
      const [cx, cy] = [x >> 1, y >> 1];
      if (controls.some((c) => cx >= c.left - 1 && cx < c.right + 1 && cy >= c.top - 1 &&
                               cy < c.bottom + 1)) {
        continue;
      }
      const pixel = shot.at(x, y);
      const source = image.at(x >> 1, y >> 1);
      assert.ok(same(pixel, source), `screen pixel (${x}, ${y}) is ${pixel}, not ${source}`);
    }
  }
}

const server = await Serve(path.resolve(process.argv[2] ?? 'build/web/site'));
let failed = false;
const browsers = [];
try {
  const board = Board(10);
  browsers.push(await Launch());
  const image = await CanvasImage(await OpenGame(browsers[0], server.url));
  CheckGeometry(image, board);
  console.log('ok - every cell\'s fill at its centre and its vertices on its outline');
  CheckNoBlends(image);
  console.log('ok - no pixel of the board is a blend at a pixel ratio of 1');
  browsers.push(await Launch({deviceScaleFactor: 2}));
  const doubled = await OpenGame(browsers[1], server.url);
  const sameImage = await CanvasImage(doubled);
  CheckGeometry(sameImage, board);
  await CheckDoubledPixels(doubled, sameImage);
  console.log('ok - at a pixel ratio of 2 every pixel is shown as four, unsmoothed');
} catch (error) {
  failed = true;
  console.error(`not ok - ${error.stack ?? error}`);
} finally {
  for (const browser of browsers) await browser.close();
  server.stop();
}
process.exit(failed ? 1 : 0);
