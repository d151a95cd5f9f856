#include "view/painter.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "board/geometry.h"
#include "view/screen_geometry.h"

namespace sotomin {

// Every operand here is a float or a small integer, so double holds each sum and product of the
// painting exactly; the only roundings are the float cell position and the truncations to pixels.

namespace {

constexpr std::size_t MineFill = 7;
constexpr std::size_t CoveredFill = 8;

// Truncated when scaled and again once the origin is added, so a vertex right of the top one
// lands a pixel left of where a single truncation would put it.
std::int32_t VertexPixel(double cellUnits, std::int32_t cellSize, float origin) {
  return static_cast<std::int32_t>(std::trunc(cellSize * cellUnits) + origin);
}

// Top, upper left, lower left, bottom, lower right, upper right: the outline's drawing order.
// Three columns and four rows of pixels make the six vertices.
std::array<Point, 6> HexagonPixels(const GameState& state, float x, double y) {
  const double h = state.halfWidth;
  const std::int32_t s = state.cellSize;
  const std::int32_t left = VertexPixel(x - h, s, state.originX);
  const std::int32_t centre = VertexPixel(x, s, state.originX);
  const std::int32_t right = VertexPixel(x + h, s, state.originX);
  const std::int32_t top = VertexPixel(y, s, state.originY);
  const std::int32_t upper = VertexPixel(y + 0.5, s, state.originY);
  const std::int32_t lower = VertexPixel(y + 1.5, s, state.originY);
  const std::int32_t bottom = VertexPixel(y + 2, s, state.originY);
  return {{{centre, top},
           {left, upper},
           {left, lower},
           {centre, bottom},
           {right, lower},
           {right, upper}}};
}

void SetFill(Canvas& canvas, const GameState& state, const ColorTable& colors, CellByte byte) {
  const CellByte content = byte & ContentMask;
  if (!state.gameOver) {
    // Before the first open nothing is covered yet, but every cell still looks covered.
    const bool hidden = (byte & (CoveredBit | FlagBit)) != 0 || state.firstMove;
    canvas.SetBrushColor(hidden ? colors[CoveredFill] : colors[content]);
    return;
  }
  canvas.SetBrushColor((byte & CoveredBit) != 0 ? colors[CoveredFill] : colors[content]);
  // Once the game is over every mine shows, covered or not.
  if (content == MineCode) {
    canvas.SetBrushColor(colors[MineFill]);
  }
}

bool HasText(CellByte byte, bool firstMove) {
  if ((byte & FlagBit) != 0) {
    return true;
  }
  return (byte & CoveredBit) == 0 && byte != 0 && !firstMove;
}

// An opened mine also goes through the text step, with an empty text.
std::string CellText(CellByte byte) {
  if ((byte & FlagBit) != 0) {
    return "X";
  }
  if ((byte & CoveredBit) == 0 && byte >= 1 && byte <= 6) {
    return std::string(1, static_cast<char>('0' + byte));
  }
  return {};
}

// The text's box is centred on the hexagon's centre, one cell unit below the top vertex. Unlike
// the vertices, the position is truncated once.
void PaintText(Canvas& canvas, const GameState& state, CellByte byte, float x, double y) {
  const std::string text = CellText(byte);
  canvas.SetFontColor(clBlack);
  if ((byte & FlagBit) != 0) {
    canvas.SetFontColor(clRed);
  }
  if (state.gameOver) {
    canvas.SetFontColor(clBlack);
  }
  const std::int32_t halfWidth = canvas.TextWidth(text) / 2;
  const std::int32_t halfHeight = canvas.TextHeight(text) / 2;
  const double s = state.cellSize;
  canvas.TextOut(static_cast<std::int32_t>(s * x - halfWidth + state.originX),
                 static_cast<std::int32_t>(s * (y + 1) - halfHeight + state.originY), text);
}

}  // namespace

ColorTable DefaultColors() {
  return {0x00A0FFFF, 0x009FF3FF, 0x009FE8FF, 0x009FDBFF, 0x009FCFFF,
          0x009FB8FF, 0x009F9FFF, 0x000000FF, 0x00A0A0A0};
}

void PaintCell(Canvas& canvas, const GameState& state, const ColorTable& colors, Cell cell) {
  const CellByte byte = state.At(cell);
  const float x = static_cast<float>(CellX(state, cell));
  const double y = CellY(cell);
  const std::array<Point, 6> hexagon = HexagonPixels(state, x, y);

  SetFill(canvas, state, colors, byte);
  canvas.SetPenWidth(2);
  canvas.SetPenColor(clGray);
  canvas.Polygon(hexagon);
  // Black over the grey on all edges but the upper right one, which stays grey.
  canvas.SetPenColor(clBlack);
  canvas.SetPenWidth(1);
  canvas.Polyline(hexagon);

  if (HasText(byte, state.firstMove)) {
    PaintText(canvas, state, byte, x, y);
  }
  // The cell is on the screen when the call returns, in one update of the window.
  canvas.Flush();
}

void PaintBoard(Canvas& canvas, const GameState& state, const ColorTable& colors) {
  const std::int32_t n = state.boardSize;
  for (std::int32_t row = 0; row < RowCount(n); ++row) {
    for (std::int32_t column = 0; column < RowLength(n, row); ++column) {
      PaintCell(canvas, state, colors, {column, row});
    }
  }
}

}  // namespace sotomin
