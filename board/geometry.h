#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "board/cell.h"

// The shape of a board of side n: 2n - 1 rows growing from n cells to 2n - 1 in the middle row
// and shrinking back to n, stored row by row in one block of CellCount bytes. ExistingNeighbours
// and Neighbour say what touches what; the faster forms below, by row and on a grid, give the
// same neighbours. It is all defined in this header, because the count of the mines and the
// flood use it for every cell they visit.
namespace sotomin {

constexpr std::int32_t RowCount(std::int32_t boardSize) {
  return 2 * boardSize - 1;
}

constexpr std::int32_t RowLength(std::int32_t boardSize, std::int32_t row) {
  return row <= boardSize - 1 ? boardSize + row : 3 * boardSize - row - 2;
}

constexpr std::int32_t CellCount(std::int32_t boardSize) {
  return boardSize * (3 * boardSize - 3) + 1;
}

constexpr std::int32_t CellIndex(std::int32_t boardSize, Cell cell) {
  const std::int32_t r = cell.row;
  std::int32_t index = cell.column + r * (boardSize - 1) + r * (r + 1) / 2;
  // Below the middle row each row is one cell shorter than the one above, not one longer.
  if (r > boardSize - 1) {
    index -= (r - boardSize) * (r - boardSize + 1);
  }
  return index;
}

// The six directions in the one order in which every neighbour walk visits them.
enum class Direction : std::uint8_t { UpperLeft, UpperRight, Left, Right, LowerLeft, LowerRight };

inline constexpr std::array<Direction, 6> VisitOrder = {
    Direction::UpperLeft, Direction::UpperRight, Direction::Left,
    Direction::Right,     Direction::LowerLeft,  Direction::LowerRight};

// A set of directions, one bit per place in VisitOrder: bit k stands for VisitOrder[k], so the
// lowest bit set is the direction a walk visits first.
using DirectionSet = std::uint8_t;

constexpr DirectionSet DirectionBit(Direction direction) {
  std::size_t place = 0;
  while (VisitOrder[place] != direction) {
    ++place;
  }
  return static_cast<DirectionSet>(1u << place);
}

inline constexpr DirectionSet AllDirections = (1u << VisitOrder.size()) - 1;

constexpr bool HasPlace(DirectionSet directions, std::size_t place) {
  return (directions >> place & 1u) != 0;
}

// Which neighbours of a cell exist.
constexpr DirectionSet ExistingNeighbours(std::int32_t boardSize, Cell cell) {
  using enum Direction;
  const std::int32_t middle = boardSize - 1;
  const std::int32_t r = cell.row;
  DirectionSet missing = 0;
  if (r == 0) {
    missing |= DirectionBit(UpperLeft) | DirectionBit(UpperRight);
  }
  if (r == RowCount(boardSize) - 1) {
    missing |= DirectionBit(LowerLeft) | DirectionBit(LowerRight);
  }
  // The side cells of the upper band lean out at the top, of the lower band at the bottom.
  if (cell.column == 0) {
    missing |= DirectionBit(Left);
    missing |= r <= middle ? DirectionBit(UpperLeft) : 0;
    missing |= r >= middle ? DirectionBit(LowerLeft) : 0;
  }
  if (cell.column == RowLength(boardSize, r) - 1) {
    missing |= DirectionBit(Right);
    missing |= r <= middle ? DirectionBit(UpperRight) : 0;
    missing |= r >= middle ? DirectionBit(LowerRight) : 0;
  }
  return AllDirections & ~missing;
}

namespace geometry_detail {

struct Step {
  std::int32_t column;
  std::int32_t row;
};

// The step to the neighbour in each direction, by the value of the Direction, when the row that
// neighbour lies in is one cell longer than the cell's own row: the two cells of it that touch
// (c, r) are c and c + 1. A row one cell shorter is inset by half a cell, and there they are
// c - 1 and c.
inline constexpr std::array<Step, 6> StepIntoLongerRow = {{
    {0, -1},  // UpperLeft
    {1, -1},  // UpperRight
    {-1, 0},  // Left
    {1, 0},   // Right
    {0, 1},   // LowerLeft
    {1, 1},   // LowerRight
}};

}  // namespace geometry_detail

// The neighbour of `cell` in `direction`; meaningful only where ExistingNeighbours has it.
constexpr Cell Neighbour(std::int32_t boardSize, Cell cell, Direction direction) {
  const geometry_detail::Step step =
      geometry_detail::StepIntoLongerRow[static_cast<std::size_t>(direction)];
  // The rows shrink away from the middle row on both sides of it.
  const std::int32_t middle = boardSize - 1;
  const bool intoShorterRow =
      (step.row < 0 && cell.row <= middle) || (step.row > 0 && cell.row >= middle);
  return {cell.column + step.column - (intoShorterRow ? 1 : 0), cell.row + step.row};
}

// Calls visit(neighbour) for every existing neighbour, in VisitOrder.
template <typename Visit>
constexpr void ForEachNeighbour(std::int32_t boardSize, Cell cell, Visit&& visit) {
  const DirectionSet neighbours = ExistingNeighbours(boardSize, cell);
  for (std::size_t place = 0; place < VisitOrder.size(); ++place) {
    if (HasPlace(neighbours, place)) {
      visit(Neighbour(boardSize, cell, VisitOrder[place]));
    }
  }
}

// The board on a square grid, for walks that step through many neighbours: a cell's grid column
// is its column shifted by RowShift, so that in every band the cells touching it lie at the same
// grid steps (axial coordinates). A margin of one slot all round and the corners beside the
// hexagon hold no cell, so every cell of the board has six slots about it.
constexpr std::int32_t GridWidth(std::int32_t boardSize) {
  return 2 * boardSize + 1;
}

constexpr std::int32_t GridSlotCount(std::int32_t boardSize) {
  return GridWidth(boardSize) * (RowCount(boardSize) + 2);
}

// The upper band's rows start further right the shorter they are; the lower band's rows all
// start at the left edge.
constexpr std::int32_t RowShift(std::int32_t boardSize, std::int32_t row) {
  return row < boardSize - 1 ? boardSize - 1 - row : 0;
}

constexpr std::int32_t GridSlot(std::int32_t boardSize, Cell cell) {
  return (cell.row + 1) * GridWidth(boardSize) + RowShift(boardSize, cell.row) + cell.column + 1;
}

// A step on the grid: along the row in grid columns, and across rows.
struct GridStep {
  std::int32_t column;
  std::int32_t row;
};

// The step to the neighbour at each place in VisitOrder.
inline constexpr std::array<GridStep, 6> NeighbourGridSteps = {{
    {0, -1},  // UpperLeft
    {1, -1},  // UpperRight
    {-1, 0},  // Left
    {1, 0},   // Right
    {-1, 1},  // LowerLeft
    {0, 1},   // LowerRight
}};

// One row of a board as the walks over many of its cells see it, worked out once from
// ExistingNeighbours and Neighbour: the cells between the two ends of a row all have the same
// neighbours, and a neighbour in a given direction lies at the same distance in the cell block
// from every cell of the row that has it.
struct RowShape {
  RowShape() = default;
  RowShape(std::int32_t boardSize, std::int32_t row);

  std::int32_t row = 0;
  std::int32_t start = 0;  // the index of the row's column 0 in the cell block
  std::int32_t length = 0;
  DirectionSet firstNeighbours = 0;  // those of column 0
  DirectionSet innerNeighbours = 0;  // those of every column between the two ends
  DirectionSet lastNeighbours = 0;   // those of column length - 1
  // By place in VisitOrder, the steps from a cell to that neighbour.
  std::array<std::int32_t, 6> columnSteps{};
  std::array<std::int32_t, 6> rowSteps{};
  std::array<std::int32_t, 6> indexSteps{};

  DirectionSet NeighboursOf(std::int32_t column) const {
    return column == 0 ? firstNeighbours : column == length - 1 ? lastNeighbours : innerNeighbours;
  }

  // The neighbour at `place` in VisitOrder of the cell in `column`.
  Cell NeighbourOf(std::int32_t column, std::size_t place) const {
    return {column + columnSteps[place], row + rowSteps[place]};
  }
};

inline RowShape::RowShape(std::int32_t boardSize, std::int32_t row)
    : row(row),
      start(CellIndex(boardSize, {0, row})),
      length(RowLength(boardSize, row)),
      firstNeighbours(ExistingNeighbours(boardSize, {0, row})),
      innerNeighbours(ExistingNeighbours(boardSize, {1, row})),
      lastNeighbours(ExistingNeighbours(boardSize, {length - 1, row})) {
  for (std::size_t place = 0; place < VisitOrder.size(); ++place) {
    const Cell neighbour = Neighbour(boardSize, {0, row}, VisitOrder[place]);
    columnSteps[place] = neighbour.column;
    rowSteps[place] = neighbour.row - row;
    // Column 0 may lack this neighbour, but a row above the first or below the last has none.
    if (neighbour.row >= 0 && neighbour.row < RowCount(boardSize)) {
      indexSteps[place] = CellIndex(boardSize, neighbour) - start;
    }
  }
}

// Which neighbours of a cell exist, listed clockwise from the upper left.
struct EdgeSet {
  bool upperLeft = true;
  bool upperRight = true;
  bool right = true;
  bool lowerRight = true;
  bool lowerLeft = true;
  bool left = true;

  constexpr bool Has(Direction direction) const {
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

  friend bool operator==(const EdgeSet&, const EdgeSet&) = default;
};

constexpr EdgeSet EdgeFlags(std::int32_t boardSize, Cell cell) {
  using enum Direction;
  const DirectionSet neighbours = ExistingNeighbours(boardSize, cell);
  const auto has = [neighbours](Direction direction) {
    return (neighbours & DirectionBit(direction)) != 0;
  };
  return {.upperLeft = has(UpperLeft),
          .upperRight = has(UpperRight),
          .right = has(Right),
          .lowerRight = has(LowerRight),
          .lowerLeft = has(LowerLeft),
          .left = has(Left)};
}

}  // namespace sotomin
