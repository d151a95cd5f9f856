// The board as the player sees it on the page: where its cells lie, worked out here from the
// geometry the game draws with, and the fill each shows, read back from the canvas's pixels.
import assert from 'node:assert/strict';

// Half a cell's width in cell units, as a float; 12 pixels a cell unit.
const HalfWidth = Math.fround(0.8660254);
const CellSize = 12;
const PanelWidth = 64;
const PanelHeight = 32;

// Fills by what a cell shows: counts 0 to 6, a mine, covered (red, green, blue).
export const Fills = [
  [255, 255, 160], [255, 243, 159], [255, 232, 159], [255, 219, 159], [255, 207, 159],
  [255, 184, 159], [255, 159, 159], [255, 0, 0], [160, 160, 160],
];
export const Covered = 8;
export const Black = [0, 0, 0];
export const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];

// The device pixel that a client coordinate lands on at the ratio.
export const Device = (ratio, client) => Math.floor(ratio * client + 0.5);

function RowLength(side, row) {
  return row <= side - 1 ? side + row : 3 * side - row - 2;
}

// A board of the side: every cell with the pixel at its centre and its hexagon's vertices, in the
// order the board is stored.
export function Board(side) {
  const originX = Math.fround(side * HalfWidth * CellSize + (PanelWidth + 2));
  const originY = Math.fround(PanelHeight + 2);
  const cells = [];
  for (let row = 0; row < 2 * side - 1; row++) {
    for (let column = 0; column < RowLength(side, row); column++) {
      const halfWidths = row <= side - 1 ? 2 * column - row : 2 * column + row - 2 * side + 2;
      const x = Math.fround(HalfWidth * halfWidths);
      const y = 1.5 * row;
      const pixel = (units, origin) => Math.trunc(Math.trunc(CellSize * units) + origin);
      const left = pixel(x - HalfWidth, originX);
      const middle = pixel(x, originX);
      const right = pixel(x + HalfWidth, originX);
      const top = pixel(y, originY);
      const upper = pixel(y + 0.5, originY);
      const lower = pixel(y + 1.5, originY);
      const bottom = pixel(y + 2, originY);
      cells.push({
        column, row, index: cells.length,
        x: Math.trunc(CellSize * x + originX),
        y: Math.trunc(CellSize * (y + 1) + originY),
        vertices: [[middle, top], [left, upper], [left, lower], [middle, bottom], [right, lower],
                   [right, upper]],
      });
    }
  }
  return {side, cells};
}

// The fill each cell shows below its text, as an index of Fills (-1 for anything else), read from
// the canvas of the main window.
export async function ReadBoard(page, board) {
  const points = board.cells.map((cell) => [cell.x, cell.y]);
  return page.evaluate((points, fills) => {
    const canvas = document.querySelector('.sotomin-main canvas');
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    // The canvas has the device's pixels.
    const device = (client) => Math.floor(client * (window.devicePixelRatio || 1) + 0.5);
    return points.map(([x, y]) => {
      // Below the text's box, still well inside the hexagon.
      const i = (device(y + 8) * image.width + device(x)) * 4;
      const [r, g, b] = image.data.subarray(i, i + 3);
      return {fill: fills.findIndex((f) => f[0] === r && f[1] === g && f[2] === b)};
    });
  }, points, Fills);
}

// Where a client point of the main window is on the page, for the mouse.
export async function ClientOrigin(page) {
  return page.evaluate(() => {
    const rect = document.querySelector('.sotomin-main canvas').getBoundingClientRect();
    return {x: rect.left, y: rect.top};
  });
}

// A click on the middle of the cell's centre pixel.
export async function ClickCell(page, cell, button = 'left') {
  const origin = await ClientOrigin(page);
  await page.mouse.click(origin.x + cell.x + 0.5, origin.y + cell.y + 0.5, {button});
}

// Across the middle of each row's vertical sides every black run is a side: the row's cells'
// left sides and its last cell's right side, each as wide as the pen at the ratio and where the
// classic side (the pixel right of its points) lies scaled, within a device pixel. Where only a
// part of the image is on the screen (`shown`: its columns and rows), the sides and the rows
// wholly in it.
export function CheckSides(image, board, ratio, shown = {left: 0, top: 0, right: image.width,
                                                         bottom: Infinity}) {
  const width = Math.max(1, Math.round(ratio));
  const inside = (centre) => centre - width >= shown.left && centre + width <= shown.right;
  for (let row = 0; row < 2 * board.side - 1; row++) {
    const cells = board.cells.filter((cell) => cell.row === row);
    const sides = [...cells.map((cell) => cell.vertices[1][0]), cells.at(-1).vertices[4][0]]
        .map((side) => ratio * (side + 0.5)).filter(inside);
    const y = Math.floor((Device(ratio, cells[0].vertices[1][1]) +
                          Device(ratio, cells[0].vertices[2][1])) / 2);
    if (y < shown.top || y >= shown.bottom) continue;
    const runs = [];
    for (let x = shown.left; x < shown.right; x++) {
      if (!same(image.at(x, y), Black)) continue;
      if (x === shown.left || !same(image.at(x - 1, y), Black)) runs.push({start: x, width: 0});
      runs.at(-1).width++;
    }
    const whole = runs.filter((run) => inside(run.start + run.width / 2));
    const described = whole.map((run) => `${run.start}+${run.width}`).join(' ');
    assert.equal(whole.length, sides.length, `row ${row} at device y ${y}: ${described}`);
    whole.forEach((run, i) => {
      assert.equal(run.width, width, `row ${row} at device y ${y}: ${described}`);
      assert.ok(Math.abs(run.start + run.width / 2 - sides[i]) <= 1,
                `row ${row}, side ${i} at ${run.start}: not where the classic side is, scaled`);
    });
  }
}
