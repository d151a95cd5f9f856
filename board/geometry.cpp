#include "board/geometry.h"

namespace sotomin {

namespace {

enum class Band { Upper, Middle, Lower };

Band BandOf(std::int32_t boardSize, std::int32_t row) {
  const std::int32_t middle = boardSize - 1;
  if (row < middle) {
    return Band::Upper;
  }
  return row == middle ? Band::Middle : Band::Lower;
}

}  // namespace

std::int32_t RowCount(std::int32_t boardSize) {
  return 2 * boardSize - 1;
}

std::int32_t RowLength(std::int32_t boardSize, std::int32_t row) {
  return row <= boardSize - 1 ? boardSize + row : 3 * boardSize - row - 2;
}

std::int32_t CellCount(std::int32_t boardSize) {
  return boardSize * (3 * boardSize - 3) + 1;
}

std::int32_t CellIndex(std::int32_t boardSize, Cell cell) {
  const std::int32_t r = cell.row;
  std::int32_t index = cell.column + r * (boardSize - 1) + r * (r + 1) / 2;
  // Below the middle row each row is one cell shorter than the one above, not one longer.
  if (r > boardSize - 1) {
    index -= (r - boardSize) * (r - boardSize + 1);
  }
  return index;
}

bool EdgeSet::Has(Direction direction) const {
  switch (direction) {
    case Direction::UpperLeft:
      return upperLeft;
    case Direction::UpperRight:
      return upperRight;
    case Direction::Left:
      return left;
    case Direction::Right:
      return right;
    case Direction::LowerLeft:
      return lowerLeft;
    case Direction::LowerRight:
      return lowerRight;
  }
  return false;
}

EdgeSet EdgeFlags(std::int32_t boardSize, Cell cell) {
  const std::int32_t c = cell.column;
  const std::int32_t r = cell.row;
  const std::int32_t last = RowLength(boardSize, r) - 1;
  const Band band = BandOf(boardSize, r);
  EdgeSet edges;
  if (r == 0) {
    edges.upperLeft = edges.upperRight = false;
  }
  if (r == RowCount(boardSize) - 1) {
    edges.lowerLeft = edges.lowerRight = false;
  }
  if (c == 0) {
    edges.left = false;
    // The side cells of the upper band lean out at the top, of the lower band at the bottom.
    if (band != Band::Lower) {
      edges.upperLeft = false;
    }
    if (band != Band::Upper) {
      edges.lowerLeft = false;
    }
  }
  if (c == last) {
    edges.right = false;
    if (band != Band::Lower) {
      edges.upperRight = false;
    }
    if (band != Band::Upper) {
      edges.lowerRight = false;
    }
  }
  return edges;
}

Cell Neighbour(std::int32_t boardSize, Cell cell, Direction direction) {
  const std::int32_t c = cell.column;
  const std::int32_t r = cell.row;
  // An adjacent row that is one cell shorter is inset by half a cell, so the two cells of it that
  // touch (c, r) are c - 1 and c; in a row one cell longer they are c and c + 1.
  const bool rowAboveShorter = BandOf(boardSize, r) != Band::Lower;
  const bool rowBelowShorter = BandOf(boardSize, r) != Band::Upper;
  switch (direction) {
    case Direction::UpperLeft:
      return {rowAboveShorter ? c - 1 : c, r - 1};
    case Direction::UpperRight:
      return {rowAboveShorter ? c : c + 1, r - 1};
    case Direction::Left:
      return {c - 1, r};
    case Direction::Right:
      return {c + 1, r};
    case Direction::LowerLeft:
      return {rowBelowShorter ? c - 1 : c, r + 1};
    case Direction::LowerRight:
      return {rowBelowShorter ? c : c + 1, r + 1};
  }
  return cell;
}

}  // namespace sotomin
