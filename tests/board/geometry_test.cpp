/*
 * Checks the arithmetic of a hexagonal board of side n, whose rows grow from n cells to 2n - 1 in
 * the middle and shrink back to n. Hand-written tables pin small boards; sweeps over many sides
 * then compare the index, neighbour, edge and slot functions with slower models built here from
 * the rows. The models must not call the functions they check, or a shared mistake would pass.
 * Cells are written as {column, row}.
 */
#include "board/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "tests/board/cell_print.h"
#include "tests/support/neighbours.h"

namespace sotomin {
namespace {

using testing::EdgeFlags;
using testing::EdgeSet;
using testing::ForEachNeighbour;
using testing::Neighbour;
using testing::VisitOrder;

// Keeps the order of the walk instead of sorting, so the tables compared with it pin the visit
// order too: upper pair, left, right, lower pair.
std::vector<std::int32_t> NeighbourIndices(std::int32_t n, Cell cell) {
  std::vector<std::int32_t> indices;
  ForEachNeighbour(n, cell, [&](Cell neighbour) { indices.push_back(CellIndex(n, neighbour)); });
  return indices;
}

std::vector<Direction> ExistingDirections(std::int32_t n, Cell cell) {
  const EdgeSet edges = EdgeFlags(n, cell);
  std::vector<Direction> directions;
  for (Direction direction : VisitOrder) {
    if (edges.Has(direction)) {
      directions.push_back(direction);
    }
  }
  return directions;
}

// Goes row by row and left to right, which is index order; the sweeps rely on it when they count
// indices or compare with a sorted walk.
std::vector<Cell> AllCells(std::int32_t n) {
  std::vector<Cell> cells;
  for (std::int32_t row = 0; row < RowCount(n); ++row) {
    for (std::int32_t column = 0; column < RowLength(n, row); ++column) {
      cells.push_back({column, row});
    }
  }
  return cells;
}

// Horizontal position of a cell's centre in half cell widths from the centre of cell (0, 0).
std::int32_t HalfWidthPosition(std::int32_t n, Cell cell) {
  // Each row starts half a cell further left down to the middle, then half a cell further right.
  // With n = 5, cell (0, 4) is at -4 and cell (0, 6) at 0 + 6 - 10 + 2 = -2. Both formulas give 2
  // * column - 4 in row 4, so the middle row could use either.
  return cell.row <= n - 1 ? 2 * cell.column - cell.row : 2 * cell.column + cell.row - 2 * n + 2;
}

bool Adjacent(std::int32_t n, Cell a, Cell b) {
  const std::int32_t dx = std::abs(HalfWidthPosition(n, a) - HalfWidthPosition(n, b));
  const std::int32_t dy = std::abs(a.row - b.row);
  // Touching cells lie two half widths apart in one row, or one half width apart in neighbouring
  // rows. A cell is not adjacent to itself, since dx and dy are then both 0.
  return (dy == 0 && dx == 2) || (dy == 1 && dx == 1);
}

TEST(GeometryTest, SideTwoIndicesAndNeighbours) {
  const std::vector<std::pair<Cell, std::vector<std::int32_t>>> table = {
      {{0, 0}, {1, 2, 3}}, {{1, 0}, {0, 3, 4}}, {{0, 1}, {0, 3, 5}}, {{1, 1}, {0, 1, 2, 4, 5, 6}},
      {{2, 1}, {1, 3, 6}}, {{0, 2}, {2, 3, 6}}, {{1, 2}, {3, 4, 5}},
  };
  for (std::int32_t index = 0; index < 7; ++index) {
    const auto& [cell, neighbours] = table[index];
    EXPECT_EQ(CellIndex(2, cell), index);
    EXPECT_EQ(NeighbourIndices(2, cell), neighbours) << "cell " << index;
  }
}

TEST(GeometryTest, SideFiveRows) {
  const std::vector<std::int32_t> lengths = {5, 6, 7, 8, 9, 8, 7, 6, 5};
  const std::vector<std::int32_t> starts = {0, 5, 11, 18, 26, 35, 43, 50, 56};
  ASSERT_EQ(RowCount(5), 9);
  EXPECT_EQ(CellCount(5), 61);
  for (std::int32_t row = 0; row < 9; ++row) {
    EXPECT_EQ(RowLength(5, row), lengths[row]) << "row " << row;
    EXPECT_EQ(CellIndex(5, {0, row}), starts[row]) << "row " << row;
  }
  EXPECT_EQ(CellIndex(5, {4, 4}), 30);
  EXPECT_EQ(CellIndex(5, {4, 8}), 60);
}

// One cell each above, in and below the middle row. Cell (2, 2) has index 11 + 2 = 13 and its
// upper neighbours start one column back; for (3, 6), index 46, the lower ones do.
TEST(GeometryTest, SideFiveNeighboursInEachBand) {
  EXPECT_EQ(NeighbourIndices(5, {2, 2}), (std::vector<std::int32_t>{6, 7, 12, 14, 20, 21}));
  EXPECT_EQ(NeighbourIndices(5, {4, 4}), (std::vector<std::int32_t>{21, 22, 29, 31, 38, 39}));
  EXPECT_EQ(NeighbourIndices(5, {3, 6}), (std::vector<std::int32_t>{38, 39, 45, 47, 52, 53}));
}

TEST(GeometryTest, SideFiveCorners) {
  using enum Direction;
  const std::vector<std::pair<Cell, std::vector<Direction>>> corners = {
      {{0, 0}, {Right, LowerLeft, LowerRight}},  {{4, 0}, {Left, LowerLeft, LowerRight}},
      {{0, 4}, {UpperRight, Right, LowerRight}}, {{8, 4}, {UpperLeft, Left, LowerLeft}},
      {{0, 8}, {UpperLeft, UpperRight, Right}},  {{4, 8}, {UpperLeft, UpperRight, Left}},
  };
  for (const auto& [cell, directions] : corners) {
    EXPECT_EQ(ExistingDirections(5, cell), directions) << ::testing::PrintToString(cell);
  }
}

TEST(GeometryTest, EdgeFlagsComeClockwise) {
  const EdgeSet topLeft = EdgeFlags(5, {0, 0});
  // C++20 accepts designated initialisers only in the order of declaration, so moving a field of
  // EdgeSet breaks this test at compile time.
  EXPECT_EQ(topLeft, (EdgeSet{.upperLeft = false,
                              .upperRight = false,
                              .right = true,
                              .lowerRight = true,
                              .lowerLeft = true,
                              .left = false}));
}

TEST(GeometryTest, CellCounts) {
  EXPECT_EQ(CellCount(2), 7);
  EXPECT_EQ(CellCount(10), 271);
  EXPECT_EQ(CellCount(13), 469);
  EXPECT_EQ(CellCount(100), 29701);
}

TEST(GeometryTest, LastCellIndexIsCellCountMinusOne) {
  // Side 23171 has 1610616211 cells, which fits in std::int32_t, but the square of its 46341 rows
  // does not: a count worked out through that square would overflow here.
  for (std::int32_t n : {2, 3, 4, 7, 10, 13, 50, 99, 100, 101, 1000, 23171}) {
    const std::int32_t lastRow = RowCount(n) - 1;
    EXPECT_EQ(CellIndex(n, {RowLength(n, lastRow) - 1, lastRow}), CellCount(n) - 1) << "n " << n;
  }
}

TEST(GeometryTest, RowOrderVisitsIndicesWithoutGaps) {
  for (std::int32_t n = 2; n <= 40; ++n) {
    std::int32_t expected = 0;
    for (Cell cell : AllCells(n)) {
      ASSERT_EQ(CellIndex(n, cell), expected++) << "n " << n;
    }
    EXPECT_EQ(expected, CellCount(n));
  }
}

// The walk must find exactly the cells that touch a cell, none off the board.
TEST(GeometryTest, NeighbourWalkFindsExactlyTheAdjacentCells) {
  for (std::int32_t n = 2; n <= 20; ++n) {
    const std::vector<Cell> cells = AllCells(n);
    for (Cell cell : cells) {
      std::vector<Cell> walked;
      ForEachNeighbour(n, cell, [&](Cell neighbour) { walked.push_back(neighbour); });
      std::vector<Cell> adjacent;
      std::copy_if(cells.begin(), cells.end(), std::back_inserter(adjacent),
                   [&](Cell other) { return Adjacent(n, cell, other); });
      // Takes the visit order out of the comparison, as `adjacent` is in index order. Equality
      // also catches a cell walked twice.
      std::sort(walked.begin(), walked.end(),
                [&](Cell a, Cell b) { return CellIndex(n, a) < CellIndex(n, b); });
      ASSERT_EQ(walked, adjacent) << "n " << n << " cell " << ::testing::PrintToString(cell);
    }
  }
}

// The neighbours by the band of the cell's row, as (column, row) coordinates show them: the middle
// row takes its upper neighbours as the upper band does and its lower ones as the lower band.
Cell NeighbourByBand(std::int32_t n, Cell cell, Direction direction) {
  using enum Direction;
  const auto [c, r] = cell;
  const bool aboveTheMiddle = r <= n - 1;
  const bool belowTheMiddle = r >= n - 1;
  // For n = 5 both flags hold in row 4: cell (4, 4) has (3, 3) and (4, 3) above it, (3, 5) and (4,
  // 5) below.
  switch (direction) {
    case UpperLeft:
      return aboveTheMiddle ? Cell{c - 1, r - 1} : Cell{c, r - 1};
    case UpperRight:
      return aboveTheMiddle ? Cell{c, r - 1} : Cell{c + 1, r - 1};
    case Left:
      return {c - 1, r};
    case Right:
      return {c + 1, r};
    case LowerLeft:
      return belowTheMiddle ? Cell{c - 1, r + 1} : Cell{c, r + 1};
    case LowerRight:
      return belowTheMiddle ? Cell{c, r + 1} : Cell{c + 1, r + 1};
  }
  return cell;
}

// The edge rules: all six neighbours, less those that each rule whose condition holds takes away.
EdgeSet EdgeFlagsByRule(std::int32_t n, Cell cell) {
  const auto [c, r] = cell;
  const std::int32_t middle = n - 1;
  const std::int32_t last = RowLength(n, r) - 1;
  EdgeSet edges;
  if (r == 0) {
    edges.upperLeft = edges.upperRight = false;
  }
  if (r == 2 * n - 2) {
    edges.lowerLeft = edges.lowerRight = false;
  }
  if (c == 0) {
    edges.left = false;
    // The && with the old value keeps what the row rules cleared. At the left end of row 4 with n
    // = 5 neither r > middle nor r < middle holds, so both left diagonals go and three neighbours
    // remain; in row 6 the upper left one stays.
    edges.upperLeft = edges.upperLeft && r > middle;
    edges.lowerLeft = edges.lowerLeft && r < middle;
  }
  if (c == last) {
    edges.right = false;
    edges.upperRight = edges.upperRight && r > middle;
    edges.lowerRight = edges.lowerRight && r < middle;
  }
  return edges;
}

// The coordinates and the edges that follow from the grid steps are those of the board's rows.
TEST(GeometryTest, NeighboursAndEdgesFollowTheRowsOfEachBand) {
  for (std::int32_t n = 2; n <= 30; ++n) {
    for (Cell cell : AllCells(n)) {
      const EdgeSet edges = EdgeFlags(n, cell);
      ASSERT_EQ(edges, EdgeFlagsByRule(n, cell))
          << "n " << n << " cell " << ::testing::PrintToString(cell);
      for (Direction direction : VisitOrder) {
        // Coordinates are compared only where the neighbour exists; this test asks nothing of
        // Neighbour off the board.
        if (edges.Has(direction)) {
          ASSERT_EQ(Neighbour(n, cell, direction), NeighbourByBand(n, cell, direction))
              << "n " << n << " cell " << ::testing::PrintToString(cell) << " direction "
              << static_cast<int>(direction);
        }
      }
    }
  }
}

TEST(GeometryTest, NeighbourRelationIsSymmetricWithSixCorners) {
  for (std::int32_t n = 2; n <= 30; ++n) {
    std::set<std::pair<std::int32_t, std::int32_t>> pairs;
    std::int32_t corners = 0;
    for (Cell cell : AllCells(n)) {
      const std::vector<std::int32_t> neighbours = NeighbourIndices(n, cell);
      const std::size_t count = neighbours.size();
      // Corners have 3 neighbours, other border cells 4 and inner cells 6. Side 2 has no cell with
      // 4.
      EXPECT_TRUE(count == 3 || count == 4 || count == 6) << "n " << n;
      corners += count == 3 ? 1 : 0;
      for (std::int32_t neighbour : neighbours) {
        // Pairs are directed, so finding {b, a} below proves that the walk from b reached a.
        pairs.insert({CellIndex(n, cell), neighbour});
      }
    }
    EXPECT_EQ(corners, 6) << "n " << n;
    for (const auto& [a, b] : pairs) {
      EXPECT_TRUE(pairs.contains({b, a})) << "n " << n << ": " << a << " -> " << b;
    }
  }
}

// On the grid every cell has its neighbours at the fixed steps that the walks take, and only the
// board's cells have slots: each slot holds at most one cell, and the slots next to a cell that
// hold none are the neighbours the cell lacks.
TEST(GeometryTest, SlotStepsReachEachNeighbourAndOnlyTheBoardHasSlots) {
  for (std::int32_t n = 2; n <= 30; ++n) {
    std::vector<std::int32_t> cellAtSlot(GridSlotCount(n), -1);
    for (Cell cell : AllCells(n)) {
      const std::int32_t slot = GridSlot(n, cell);
      ASSERT_GE(slot, 0);
      ASSERT_LT(slot, GridSlotCount(n));
      ASSERT_EQ(cellAtSlot[slot], -1) << "n " << n << " cell " << ::testing::PrintToString(cell);
      cellAtSlot[slot] = CellIndex(n, cell);
    }
    // The slots must all be filled before this second pass, which also reads those of cells
    // further on.
    const SlotSteps steps = NeighbourSlotSteps(n);
    for (Cell cell : AllCells(n)) {
      const EdgeSet edges = EdgeFlags(n, cell);
      for (Direction direction : VisitOrder) {
        // The steps are indexed by the numeric value of Direction, so the enumerators and
        // SlotSteps must keep the same order.
        const auto place = static_cast<std::size_t>(direction);
        // A step off the board must still land inside the grid, as the vector is read without a
        // bounds check.
        const std::ptrdiff_t slot = GridSlot(n, cell) + steps[place];
        const std::int32_t expected =
            edges.Has(direction) ? CellIndex(n, Neighbour(n, cell, direction)) : -1;
        ASSERT_EQ(cellAtSlot[slot], expected)
            << "n " << n << " cell " << ::testing::PrintToString(cell) << " place " << place;
      }
    }
  }
}

}  // namespace
}  // namespace sotomin
