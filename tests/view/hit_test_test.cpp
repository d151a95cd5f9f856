#include "view/screen_geometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "test_board.h"

namespace sotomin {
namespace {

constexpr std::int32_t Easy = 5;
constexpr std::int32_t Medium = 10;
constexpr std::int32_t Hard = 13;

std::string Show(const std::optional<Cell>& cell) {
  if (!cell) {
    return "off the board";
  }
  std::ostringstream text;
  text << '(' << cell->column << ", " << cell->row << ')';
  return text.str();
}

struct HitCase {
  std::int32_t x;
  std::int32_t y;
  std::optional<Cell> cell;
};

// Each path of the test on Medium: the straight part, the zigzag with odd and even strips on
// either side of the border, the fold and the tie at its line, and the rejections.
const HitCase MediumCases[] = {
    {169, 46, Cell{0, 0}},     // straight part, the centre of the first cell
    {356, 46, Cell{9, 0}},     // straight part, the end of the first row
    {76, 208, Cell{0, 9}},     // straight part, left of the origin
    {201, 316, Cell{3, 15}},   // straight part, folded
    {212, 107, Cell{4, 4}},    // odd strip, below the border
    {200, 106, Cell{3, 3}},    // odd strip, above the border
    {210, 107, Cell{4, 4}},    // even strip, below the border
    {202, 106, Cell{3, 3}},    // even strip, above the border
    {300, 214, Cell{11, 9}},   // exactly on the fold line: not folded, r = n
    {300, 215, Cell{11, 9}},   // just below it: folded
    {170, 34, std::nullopt},   // the top vertex of the first cell: row -1
    {180, 30, std::nullopt},   // above the board
    {300, 382, std::nullopt},  // below the board: row 19
    {66, 154, std::nullopt},   // column -2
    {460, 154, std::nullopt},  // column 17 of a row of 16
    {66, 208, std::nullopt},   // column -1
    {460, 208, Cell{18, 9}},   // the last column of the middle row
};

TEST(HitTestTest, FindsTheCellsOfTheWorkedExamplesOnMedium) {
  GameState state;
  ASSERT_TRUE(SetUpBoard(state, Medium));
  for (const HitCase& c : MediumCases) {
    EXPECT_EQ(Show(HitTest(state, c.x, c.y)), Show(c.cell)) << "at " << c.x << ", " << c.y;
  }
}

TEST(HitTestTest, CentreOfEveryCellMapsBackToItOnBoardsUpTo70) {
  for (std::int32_t n = 2; n <= 70; ++n) {
    GameState state;
    ASSERT_TRUE(SetUpBoard(state, n));
    for (const Cell cell : CellsInStoreOrder(n)) {
      const Point centre = CellCentre(state, cell);
      const std::optional<Cell> hit = HitTest(state, centre.x, centre.y);
      ASSERT_EQ(Show(hit), Show(cell)) << "n = " << n << " at " << centre.x << ", " << centre.y;
    }
  }
}

// The painting truncates twice and the hit test does not, so a painted edge pixel can belong to
// no cell, or a pixel just outside a painted edge to the cell.
TEST(HitTestTest, PaintedLeftSideOfMiddleRowIsOffTheBoard) {
  GameState medium;
  ASSERT_TRUE(SetUpBoard(medium, Medium));
  for (std::int32_t y = 0; y < 400; ++y) {
    EXPECT_EQ(Show(HitTest(medium, 66, y)), "off the board") << "Medium at 66, " << y;
  }
  GameState hard;
  ASSERT_TRUE(SetUpBoard(hard, Hard));
  for (std::int32_t y = 256; y <= 268; ++y) {
    EXPECT_EQ(Show(HitTest(hard, 66, y)), "off the board") << "Hard at 66, " << y;
  }
}

TEST(HitTestTest, PixelsJustInsideAndOutsidePaintedSidesOfMiddleRow) {
  GameState state;
  ASSERT_TRUE(SetUpBoard(state, Medium));
  for (std::int32_t y = 202; y <= 214; ++y) {
    EXPECT_EQ(Show(HitTest(state, 67, y)), "(0, 9)") << "at 67, " << y;
  }
  EXPECT_EQ(Show(HitTest(state, 460, 208)), "(18, 9)");
}

TEST(HitTestTest, PointsFarOutsideTheWindowAreOffTheBoard) {
  constexpr std::int32_t low = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t high = std::numeric_limits<std::int32_t>::max();
  GameState state;
  ASSERT_TRUE(SetUpBoard(state, Easy));
  for (const std::int32_t x : {low, -1, high}) {
    for (const std::int32_t y : {low, -1, high}) {
      EXPECT_EQ(Show(HitTest(state, x, y)), "off the board") << "at " << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace sotomin
