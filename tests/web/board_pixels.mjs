// The painted Medium board's pixels against the painter's geometry: every cell's fill at its
// centre, every vertex of a sample of cells on the cell's outline within one pixel, nothing but
// the board's own colours at a pixel ratio of 1. At the ratios of common screens and browser
// zooms, 1.25, 1.5 and 2, from the start and after a change while the page runs: the canvas has
// the device's pixels and the screen shows them one to one, every black side of a row has one
// width, and the counts are drawn at the device's resolution. In the engine of the test
// (lib/browser.mjs); in Firefox and WebKit the fresh board's pixels are also Chromium's, every
// one. WebKitGTK has the ratios of GTK's whole-number scales alone, fixed as it starts.
// Given a folder, saves Chromium's main window after its first open there at ratios 1, 1.5 and 2.
// Usage: node board_pixels.mjs <site folder> [folder for screenshots at ratios 1, 1.5 and 2]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import process from 'node:process';
import {Engine, Launch, OpenGame, Serve, WaitFor} from './lib/browser.mjs';
import {Black, Board, CheckSides, Covered, Device, Fills, same} from './lib/board.mjs';
import {DecodePng} from './lib/png.mjs';
import {RunSteps} from './lib/steps.mjs';

const Background = [240, 240, 240];
const Grey = [128, 128, 128];
// The Medium window's client area is 520 pixels wide.
const MediumClientWidth = 520;

async function CanvasImage(page) {
  const {width, height, data} = await page.evaluate(() => {
    const canvas = document.querySelector('.sotomin-main canvas');
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    return {width: image.width, height: image.height, data: Array.from(image.data)};
  });
  return {width, height, at: (x, y) => data.slice((y * width + x) * 4, (y * width + x) * 4 + 3)};
}

// At a ratio, the pixels are looked for where the client ones land.
function CheckGeometry(image, board, ratio = 1) {
  // The geometry this test works out agrees with the worked examples of the board's drawing.
  assert.deepEqual(board.cells[0].vertices,
                   [[169, 34], [159, 40], [159, 52], [169, 58], [179, 52], [179, 40]]);
  const lastOfMiddleRow = board.cells.find((cell) => cell.column === 18 && cell.row === 9);
  assert.deepEqual(lastOfMiddleRow.vertices,
                   [[449, 196], [439, 202], [439, 214], [449, 220], [459, 214], [459, 202]]);

  const at = (x, y) => image.at(Device(ratio, x), Device(ratio, y));
  const covered = Fills[Covered];
  for (const cell of board.cells) {
    assert.deepEqual(at(cell.x, cell.y), covered, `the fill at the centre of cell ${cell.index}`);
  }
  const edge = (x, y) => same(image.at(x, y), Black) || same(image.at(x, y), Grey);
  const reach = Math.ceil(ratio);
  const sample = board.cells.filter((cell, index) => index % 9 === 0 || index === 144);
  for (const cell of sample) {
    cell.vertices.forEach(([x, y], vertex) => {
      let near = false;
      for (let dy = -reach; dy <= reach; dy++) {
        for (let dx = -reach; dx <= reach; dx++) {
          near ||= edge(Device(ratio, x) + dx, Device(ratio, y) + dy);
        }
      }
      assert.ok(near, `vertex ${vertex} of cell ${cell.index} at (${x}, ${y}) is on an outline`);
      // Three pixels towards the centre is the inside of the cell.
      const inside = [Math.round(x + (cell.x - x) * 3 / Math.hypot(cell.x - x, cell.y - y)),
                      Math.round(y + (cell.y - y) * 3 / Math.hypot(cell.x - x, cell.y - y))];
      const device = inside.map((client) => Device(ratio, client));
      assert.ok(same(image.at(...device), covered) || edge(...device),
                `inside vertex ${vertex} of cell ${cell.index}`);
    });
  }
  if (ratio !== 1) return;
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

// A count drawn at the device's resolution is no classic glyph scaled: the device pixels of
// some client pixel of its box are not all of one colour. The page's text is smoothed: its ink
// is every pixel darker than half.
function CheckDigitResolution(image, cell, ratio) {
  const dark = (pixel) => pixel[0] + pixel[1] + pixel[2] < 3 * 128;
  let inked = 0;
  let split = 0;
  for (let y = cell.y - 5; y <= cell.y + 5; y++) {
    for (let x = cell.x - 4; x <= cell.x + 4; x++) {
      const block = [];
      for (let dy = Device(ratio, y); dy < Device(ratio, y + 1); dy++) {
        for (let dx = Device(ratio, x); dx < Device(ratio, x + 1); dx++) {
          block.push(image.at(dx, dy));
        }
      }
      inked += block.some(dark) ? 1 : 0;
      split += block.some((pixel) => !same(pixel, block[0])) ? 1 : 0;
    }
  }
  assert.ok(inked > 10, `the count on cell ${cell.index} is drawn`);
  assert.ok(split > 0, `the count on cell ${cell.index} is a classic glyph scaled`);
}

// The canvas's backing store has the device's pixels, and the screen shows them one to one but
// where the panel and the button stand over it.
async function CheckDevicePixels(page, image, ratio) {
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
  assert.equal(image.width, Device(ratio, clip.width));
  assert.equal(image.height, Device(ratio, clip.height));
  // The whole page, at the device's pixels, and the canvas's part of it: a shot clipped at a
  // fractional place is a pixel off in Firefox, and WebKit's driver takes the whole page alone.
  const shot = DecodePng(await page.screenshot({type: 'png'}));
  const [left, top] = [Math.round(clip.x * ratio), Math.round(clip.y * ratio)];
  for (let y = 0; y < Math.min(shot.height - top, image.height); y++) {
    for (let x = 0; x < Math.min(shot.width - left, image.width); x++) {
      const [cx, cy] = [x / ratio, y / ratio];
      if (controls.some((c) => cx >= c.left - 1 && cx < c.right + 1 && cy >= c.top - 1 &&
                               cy < c.bottom + 1)) {
        continue;
      }
      const pixel = shot.at(left + x, top + y);
      assert.ok(same(pixel, image.at(x, y)),
                `screen pixel (${x}, ${y}) is ${pixel}, not the canvas's ${image.at(x, y)}`);
    }
  }
}

// The first open, on the middle cell, shows counts; the first cell with one, by its fill
// above the text.
async function OpenAndFindCount(page, board, ratio) {
  const origin = await page.evaluate(() => {
    const rect = document.querySelector('.sotomin-main canvas').getBoundingClientRect();
    return {x: rect.left, y: rect.top};
  });
  const middle = board.cells.find((cell) => cell.column === 9 && cell.row === 9);
  await page.mouse.click(origin.x + middle.x + 0.5, origin.y + middle.y + 0.5);
  return WaitFor('a count on the board', async () => {
    const image = await CanvasImage(page);
    const counted = board.cells.find((cell) => {
      const fill = image.at(Device(ratio, cell.x), Device(ratio, cell.y - 8));
      return Fills.slice(1, 7).some((count) => same(fill, count));
    });
    return counted && {image, cell: counted};
  });
}

// The main window, frame and all, after the first open, at the device's resolution: Chromium's,
// for the README.
async function SaveScreenshot(page, ratio, screenshots) {
  if (Engine !== 'chromium' || ![1, 1.5, 2].includes(ratio)) return;
  const file = path.join(screenshots, `screenshot-web-${ratio}x.png`);
  await (await page.$('.sotomin-main')).screenshot({path: file});
  console.log(`screenshot ${file}`);
}

async function CheckScaled(page, board, ratio, save) {
  const image = await CanvasImage(page);
  await CheckDevicePixels(page, image, ratio);
  CheckSides(image, board, ratio);
  const {image: opened, cell} = await OpenAndFindCount(page, board, ratio);
  CheckDigitResolution(opened, cell, ratio);
  await save(page, ratio);
}

// The engine's ratios: WebKitGTK's are GTK's whole-number scales.
const Ratios = Engine === 'webkit' ? [2] : [1.25, 1.5, 2];

// A browser of the engine at the ratio, its page at the game, for the time use takes.
async function WithGame(url, ratio, use, engine = Engine) {
  const browser = await Launch({engine, deviceScaleFactor: ratio});
  try {
    return await use(await OpenGame(browser, url, {log: false}));
  } finally {
    await browser.close();
  }
}

// The fresh board's pixels equal Chromium's, which every engine's are held to.
async function SameAsChromium(image, url, ratio) {
  const chromium = await WithGame(url, ratio, CanvasImage, 'chromium');
  assert.deepEqual([image.width, image.height], [chromium.width, chromium.height]);
  let differ = 0;
  for (let y = 0; y < image.height; y++) {
    for (let x = 0; x < image.width; x++) differ += same(image.at(x, y), chromium.at(x, y)) ? 0 : 1;
  }
  console.log(`${Engine} at a ratio of ${ratio}: ${differ} of ${image.width * image.height} ` +
              'pixels of the fresh board differ from Chromium\'s');
  assert.equal(differ, 0);
}

await RunSteps(async ({step, skip, cleanup}) => {
  const server = await Serve(path.resolve(process.argv[2] ?? 'build/web/site'));
  cleanup(server.stop);
  const screenshots = process.argv[3] && path.resolve(process.argv[3]);
  if (screenshots) fs.mkdirSync(screenshots, {recursive: true});
  const board = Board(10);
  const save = (page, ratio) => screenshots && SaveScreenshot(page, ratio, screenshots);

  await step('every cell\'s fill at its centre and its vertices on its outline, and no pixel ' +
             'of the board a blend at a pixel ratio of 1', () => WithGame(server.url, 1, async (page) => {
    const image = await CanvasImage(page);
    CheckGeometry(image, board);
    CheckNoBlends(image);
    if (Engine !== 'chromium') await SameAsChromium(image, server.url, 1);
    await OpenAndFindCount(page, board, 1);
    await save(page, 1);
  }));
  for (const ratio of Ratios) {
    await step(`at a pixel ratio of ${ratio} the board has the device's pixels, every black ` +
               'side of a row one width, and its counts are sharp',
               () => WithGame(server.url, ratio, async (page) => {
      const image = await CanvasImage(page);
      CheckGeometry(image, board, ratio);
      if (Engine !== 'chromium') await SameAsChromium(image, server.url, ratio);
      await CheckScaled(page, board, ratio, save);
    }));
  }
  const changing = 'a change of the pixel ratio while the page runs, and back to 1, repaints ' +
      'the board at it';
  if (Engine === 'webkit') {
    skip(changing, 'WebKitGTK\'s scale is fixed as the browser starts');
    return;
  }
  await step(changing, () => WithGame(server.url, 1, async (page) => {
    // As a browser's zoom or another screen changes it: puppeteer's setViewport (Chromium's
    // devtools protocol, WebDriver BiDi's setViewport).
    await page.setViewport({width: 1280, height: 1024, deviceScaleFactor: 1.5});
    // Headless, the page renders a frame, where the browser reads its media queries anew, when
    // asked for one.
    await page.screenshot();
    await WaitFor('the board repainted at the new ratio', async () =>
      (await CanvasImage(page)).width === Device(1.5, MediumClientWidth));
    CheckGeometry(await CanvasImage(page), board, 1.5);
    await CheckScaled(page, board, 1.5, save);
    // And back to 1, which Chromium tells by no event at all (nor by a resize, at this size):
    // the player's pointer on the page shows it. The board is the one opened above.
    await page.setViewport({width: 1280, height: 1024, deviceScaleFactor: 1});
    await page.screenshot();
    await page.mouse.move(20, 20);
    await page.mouse.move(30, 30);
    const again = await WaitFor('the board repainted at a ratio of 1 again', async () => {
      const image = await CanvasImage(page);
      return image.width === MediumClientWidth && image;
    });
    await CheckDevicePixels(page, again, 1);
  }));
});
