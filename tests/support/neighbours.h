#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "board/cell.h"
#include "board/geometry.h"

// The neighbour relation in the forms in which the tests read it: by direction, in (column, row)
// coordinates, with the flags of the edges. All of it follows from NeighbourSteps, the grid steps
// that the program walks by.
namespace sotomin::testing {

inline constexpr std::array<Direction, 6> VisitOrder = {
    Direction::UpperLeft, Direction::UpperRight, Direction::Left,
    Direction::Right,     Direction::LowerLeft,  Direction::LowerRight};

// A Direction's value is its place in the visiting order, as NeighbourSteps has them.
static_assert([] {
  for (std::size_t place = 0; place < VisitOrder.size(); ++place) {
    if (static_cast<std::size_t>(VisitOrder[place]) != place) {
      return false;
    }
  }
  return VisitOrder.size() == NeighbourSteps.size();
}());

constexpr bool OnBoard(std::int32_t boardSize, Cell cell) {
  return cell.row >= 0 && cell.row < RowCount(boardSize) && cell.column >= 0 &&
         cell.column < RowLength(boardSize, cell.row);
}

// The neighbour of `cell` in `direction`, by way of the grid; it lies on the board only where
// EdgeFlags has it.
constexpr Cell Neighbour(std::int32_t boardSize, Cell cell, Direction direction) {
  const GridStep step = NeighbourSteps[static_cast<std::size_t>(direction)];
  const std::int32_t row = cell.row + step.row;
  return {cell.column + RowShift(boardSize, cell.row) + step.column - RowShift(boardSize, row),
          row};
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
  const auto has = [&](Direction direction) {
    return OnBoard(boardSize, Neighbour(boardSize, cell, direction));
  };
  return {.upperLeft = has(UpperLeft),
          .upperRight = has(UpperRight),
          .right = has(Right),
          .lowerRight = has(LowerRight),
          .lowerLeft = has(LowerLeft),
          .left = has(Left)};
}

// Calls visit(neighbour) for every existing neighbour, in VisitOrder.
template <typename Visit>
constexpr void ForEachNeighbour(std::int32_t boardSize, Cell cell, Visit&& visit) {
  const EdgeSet edges = EdgeFlags(boardSize, cell);
  for (const Direction direction : VisitOrder) {
    if (edges.Has(direction)) {
      visit(Neighbour(boardSize, cell, direction));
    }
  }
}

}  // namespace sotomin::testing
