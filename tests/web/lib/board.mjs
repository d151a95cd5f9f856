// The board as the player sees it on the page: where its cells lie, worked out here from the
// geometry the game draws with, and what each shows, read back from the canvas's pixels.

// Half a cell's width in cell units, as a float; 12 pixels a cell unit.
const HalfWidth = Math.fround(0.8660254);
const CellSize = 12;
const PanelWidth = 64;
const PanelHeight = 32;
const ButtonWidth = 64;

// Fills by what a cell shows: counts 0 to 6, a mine, covered (red, green, blue).
export const Fills = [
  [255, 255, 160], [255, 243, 159], [255, 232, 159], [255, 219, 159], [255, 207, 159],
  [255, 184, 159], [255, 159, 159], [255, 0, 0], [160, 160, 160],
];
export const Mine = 7;
export const Covered = 8;

export function RowLength(side, row) {
  return row <= side - 1 ? side + row : 3 * side - row - 2;
}

export function CellCount(side) {
  return 3 * side * side - 3 * side + 1;
}

// The main window of a board: its classic outer size, its client area, and every cell with the
// pixel at its centre and its hexagon's vertices, in the order the board is stored.
export function Board(side) {
  const outerWidth = Math.trunc(CellSize * HalfWidth * (4 * side - 2) + PanelWidth + ButtonWidth + 4);
  const outerHeight = Math.trunc((3 * side + 1.5) * CellSize + PanelHeight + 4 + 32);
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
  // Neighbours are one cell width apart, centre to centre; no one else is nearer than two.
  for (const cell of cells) {
    cell.neighbours = cells.filter((other) => other !== cell &&
        Math.hypot(other.x - cell.x, other.y - cell.y) < 1.5 * 2 * HalfWidth * CellSize)
        .map((other) => other.index);
  }
  return {
    side, cells, outerWidth, outerHeight,
    clientWidth: outerWidth - 6, clientHeight: outerHeight - 44,
  };
}

// What each cell shows, from the canvas of the main window: the fill (an index of Fills, or -1
// for anything else) below the text, and the colour of its text if it has one.
export async function ReadBoard(page, board) {
  const points = board.cells.map((cell) => [cell.x, cell.y]);
  return page.evaluate((points, fills) => {
    const canvas = document.querySelector('.sotomin-main canvas');
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    const at = (x, y) => {
      const i = (y * image.width + x) * 4;
      return [image.data[i], image.data[i + 1], image.data[i + 2]];
    };
    return points.map(([x, y]) => {
      // Below the text's box, still well inside the hexagon.
      const [r, g, b] = at(x, y + 8);
      const fill = fills.findIndex((f) => f[0] === r && f[1] === g && f[2] === b);
      // The text is what differs from the fill around the centre: each such pixel is a blend of
      // the fill and the text's colour, black or red, nearer one than the other.
      const inks = {black: [0, 0, 0], red: [255, 0, 0]};
      const counts = {black: 0, red: 0};
      for (let dy = -6; dy <= 6; dy++) {
        for (let dx = -4; dx <= 4; dx++) {
          const p = at(x + dx, y + dy);
          if (p[0] === r && p[1] === g && p[2] === b) continue;
          let best = null;
          let bestResidual = Infinity;
          for (const [name, ink] of Object.entries(inks)) {
            const span = ink.map((v, i) => v - [r, g, b][i]);
            const length = span.reduce((sum, v) => sum + v * v, 0);
            if (length === 0) continue;
            const offset = p.map((v, i) => v - [r, g, b][i]);
            const share = Math.max(0, Math.min(1,
                offset.reduce((sum, v, i) => sum + v * span[i], 0) / length));
            const residual = Math.hypot(...offset.map((v, i) => v - share * span[i]));
            if (share > 0.5 && residual < bestResidual) {
              best = name;
              bestResidual = residual;
            }
          }
          if (best && bestResidual < 48) counts[best]++;
        }
      }
      const red = counts.red;
      const black = counts.black;
      return {fill, text: red > 3 ? 'red' : black > 3 ? 'black' : null};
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
