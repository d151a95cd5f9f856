#include "view/screen_geometry.h"

#include <bit>
#include <cfloat>
#include <cmath>

#include "board/geometry.h"
#include "board/level.h"

namespace sotomin {

static_assert(std::bit_cast<std::uint32_t>(HalfWidth) == 0x3F5DB3D7);

double CellX(const GameState& state, Cell cell) {
  const std::int32_t n = state.boardSize;
  const std::int32_t halfWidths =
      cell.row <= n - 1 ? 2 * cell.column - cell.row : 2 * cell.column + cell.row - 2 * n + 2;
  // A single-precision value times a small integer: exact, nothing is rounded.
  return static_cast<double>(state.halfWidth) * halfWidths;
}

double CellY(Cell cell) {
  return 1.5 * cell.row;
}

// One cell unit below the top vertex, with the float position the painter draws from. Every
// operand is a float or a small integer, so double holds the sums and products exactly.
Point CellCentre(const GameState& state, Cell cell) {
  const double x = static_cast<float>(CellX(state, cell));
  const double y = CellY(cell) + 1;
  return {static_cast<std::int32_t>(state.cellSize * x + state.originX),
          static_cast<std::int32_t>(state.cellSize * y + state.originY)};
}

// The arithmetic is double, where every product is exact; only the origin is rounded to float.
BoardWindow BoardWindowFor(std::int32_t boardSize, CornerControls controls) {
  const std::int32_t n = boardSize;
  const double cellSize = CellSize;
  const double halfWidth = HalfWidth;
  return {.width = static_cast<std::int32_t>(cellSize * halfWidth * (4.0 * n - 2) +
                                             controls.panelWidth + controls.buttonWidth + 4),
          .height =
              static_cast<std::int32_t>((3.0 * n + 1.5) * cellSize + controls.panelHeight + 4 + 32),
          .originX = static_cast<float>(n * halfWidth * cellSize + (controls.panelWidth + 2)),
          .originY = static_cast<float>(controls.panelHeight + 2)};
}

// The window grows with the side, so the first side that does not fit ends the search.
std::int32_t LargestBoardFitting(std::int32_t width, std::int32_t height, CornerControls controls) {
  std::int32_t side = MinBoardSize;
  while (side < MaxBoardSize) {
    const BoardWindow next = BoardWindowFor(side + 1, controls);
    if (next.width > width || next.height > height) {
      break;
    }
    ++side;
  }
  return side;
}

// The hit test: every intermediate is long double (80-bit on x86 GCC and mingw-w64) except the
// values rounded to float on purpose; where long double is only double the same steps still pick
// the right cell on the preset boards.
namespace {

constexpr long double TwoThirds = 2.0L / 3.0L;
static_assert(LDBL_MANT_DIG != 64 || TwoThirds == 0xAAAAAAAAAAAAAAABp-64L,
              "2/3 must be rounded to nearest in a 64-bit significand");

float Single(long double value) {
  return static_cast<float>(value);
}

// Between the vertical sides of row r the cells are 2h wide; a point on a side belongs to the
// cell on its right.
Cell InStraightPart(std::int32_t r, float fx, long double h) {
  const long double quotient = ((r + 1) * h + fx) / (2 * h);
  return {static_cast<std::int32_t>(std::floor(static_cast<double>(quotient))), r};
}

// Where the bottom points of row r - 1 meet the top points of row r. Measured in half cell widths
// (v = fx / h + r + 1) the border between the rows zigzags from dy = 0 at every odd v to dy = 0.5
// at every even v; strip k holds k <= v < k + 1, and q is how far into it the point lies, halved.
Cell InZigzagPart(std::int32_t r, float fx, float dy, long double h) {
  const std::int32_t k = static_cast<std::int32_t>(fx / h + (r + 1));
  const float t = Single((r - k + 1) * h + fx);
  const long double q = t / (2 * h);
  if (k % 2 != 0) {
    return {(k - 1) / 2, q > dy ? r - 1 : r};
  }
  if (q + dy >= 0.5L) {
    return {k / 2, r};
  }
  return {k / 2 - 1, r - 1};
}

bool OnBoard(std::int32_t boardSize, Cell cell) {
  return cell.row >= 0 && cell.row <= 2 * boardSize - 2 && cell.column >= 0 &&
         cell.column < RowLength(boardSize, cell.row);
}

}  // namespace

std::optional<Cell> HitTest(const GameState& state, std::int32_t x, std::int32_t y) {
  const std::int32_t n = state.boardSize;
  const long double cellSize = state.cellSize;
  const long double h = state.halfWidth;

  float fx = Single(x - static_cast<long double>(state.originX));
  float fy = Single(y - static_cast<long double>(state.originY));
  fx = Single(fx / cellSize);
  fy = Single(fy / cellSize);

  // The board is symmetric about the centre line of the middle row. Folded onto the upper half,
  // every row r has its top vertices at h * (2c - r).
  const bool folded = fy > 1.5L * n;
  if (folded) {
    fy = Single((3 * n - 1) - static_cast<long double>(fy));
  }

  // Truncation toward zero only acts on points above the board, which stay off it either way.
  const std::int32_t r = static_cast<std::int32_t>(fy * TwoThirds);
  const float dy = Single(fy - 1.5L * r);
  Cell cell = dy >= 0.5f ? InStraightPart(r, fx, h) : InZigzagPart(r, fx, dy, h);
  if (folded) {
    cell.row = 2 * n - 2 - cell.row;
  }
  if (!OnBoard(n, cell)) {
    return std::nullopt;
  }
  return cell;
}

}  // namespace sotomin
