#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "board/cell.h"

// The shape of a board of side n: 2n - 1 rows growing from n cells to 2n - 1 in the middle row
// and shrinking back to n, stored row by row in one block of CellCount bytes; the same board on a
// square grid, where NeighbourSteps says once for the whole program what touches what. It is all
// defined in this header, because the count of the mines and the flood use it for every cell they
// visit.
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

// The board on a square grid: a cell's grid column is its column shifted by RowShift, so that in
// every band the cells touching it lie at the same grid steps (axial coordinates). A margin of one
// slot all round and the corners beside the hexagon hold no cell, so every cell of the board has
// six slots about it.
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

// The six neighbours of a cell, in the one order in which every walk over them visits them.
enum class Direction : std::uint8_t { UpperLeft, UpperRight, Left, Right, LowerLeft, LowerRight };

// A step on the grid: along the row in grid columns, and across rows.
struct GridStep {
  std::int32_t column;
  std::int32_t row;
};

// What touches what: the step to the neighbour in each direction, by the value of the Direction,
// the same for every cell of the board. Where a neighbour is missing its step lands on a slot
// without a cell.
inline constexpr std::array<GridStep, 6> NeighbourSteps = {{
    {0, -1},  // UpperLeft
    {1, -1},  // UpperRight
    {-1, 0},  // Left
    {1, 0},   // Right
    {-1, 1},  // LowerLeft
    {0, 1},   // LowerRight
}};

// The same steps as distances between the slots of the grid of a board of this side.
using SlotSteps = std::array<std::ptrdiff_t, NeighbourSteps.size()>;

constexpr SlotSteps NeighbourSlotSteps(std::int32_t boardSize) {
  SlotSteps steps{};
  for (std::size_t place = 0; place < NeighbourSteps.size(); ++place) {
    steps[place] = NeighbourSteps[place].row * GridWidth(boardSize) + NeighbourSteps[place].column;
  }
  return steps;
}

}  // namespace sotomin
