#pragma once

#include <array>
#include <cstdint>

#include "board/cell.h"

// The shape of a board of side n: 2n - 1 rows growing from n cells to 2n - 1 in the middle row
// and shrinking back to n, stored row by row in one block of CellCount bytes.
namespace sotomin {

std::int32_t RowCount(std::int32_t boardSize);
std::int32_t RowLength(std::int32_t boardSize, std::int32_t row);
std::int32_t CellCount(std::int32_t boardSize);
std::int32_t CellIndex(std::int32_t boardSize, Cell cell);

// The six directions in the one order in which every neighbour walk visits them.
enum class Direction : std::uint8_t { UpperLeft, UpperRight, Left, Right, LowerLeft, LowerRight };

inline constexpr std::array<Direction, 6> VisitOrder = {Direction::UpperLeft, Direction::UpperRight,
                                                       Direction::Left,      Direction::Right,
                                                       Direction::LowerLeft, Direction::LowerRight};

// Which neighbours of a cell exist, listed clockwise from the upper left.
struct EdgeSet {
  bool upperLeft = true;
  bool upperRight = true;
  bool right = true;
  bool lowerRight = true;
  bool lowerLeft = true;
  bool left = true;

  bool Has(Direction direction) const;
  friend bool operator==(const EdgeSet&, const EdgeSet&) = default;
};

EdgeSet EdgeFlags(std::int32_t boardSize, Cell cell);

// The neighbour of `cell` in `direction`; meaningful only where EdgeFlags says it exists.
Cell Neighbour(std::int32_t boardSize, Cell cell, Direction direction);

// Calls visit(neighbour) for every existing neighbour, in VisitOrder.
template <typename Visit>
void ForEachNeighbour(std::int32_t boardSize, Cell cell, Visit&& visit) {
  const EdgeSet edges = EdgeFlags(boardSize, cell);
  for (Direction direction : VisitOrder) {
    if (edges.Has(direction)) {
      visit(Neighbour(boardSize, cell, direction));
    }
  }
}

}  // namespace sotomin
