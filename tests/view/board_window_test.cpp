/*
 * Checks which board side is chosen for a given work area, with the design's corner controls
 * taking their share of the window. Each case is one area and the side expected for it, covering
 * limits by height, by width, and by the smallest and largest board.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "view/screen_geometry.h"

namespace sotomin {
namespace {

// The mines-left panel and the Start button of the main window's design.
constexpr CornerControls DesignControls{.panelWidth = 64, .panelHeight = 32, .buttonWidth = 64};

struct AreaCase {
  std::string name;
  std::int32_t width;
  std::int32_t height;
  std::int32_t largestSide;
};

void PrintTo(const AreaCase& c, std::ostream* out) {
  *out << c.name;
}

class LargestBoardTest : public ::testing::TestWithParam<AreaCase> {};

// A board of side n takes 36n + 86 pixels of height and trunc(12h(4n - 2)) + 132 of width.
TEST_P(LargestBoardTest, IsTheLargestSideWhoseWindowFits) {
  const AreaCase& c = GetParam();
  const std::int32_t side = LargestBoardFitting(c.width, c.height, DesignControls);
  EXPECT_EQ(side, c.largestSide);
}

// Side 10 needs 36 * 10 + 86 = 446 by trunc(394.9) + 132 = 526, so one pixel less either way gives
// 9. At 600 by 500 height decides: 11 needs 482, 12 needs 518. Side 2 is returned even where its
// 158 pixels of height do not fit, and 100 is the cap although 101 would fit in 5000.
INSTANTIATE_TEST_SUITE_P(WorkAreas, LargestBoardTest,
                         ::testing::Values(AreaCase{"Screen1600x1200", 1600, 1200, 30},
                                           AreaCase{"Screen1920x1080", 1920, 1080, 27},
                                           AreaCase{"Screen1366x768", 1366, 768, 18},
                                           AreaCase{"ExactlyTheMediumWindow", 526, 446, 10},
                                           AreaCase{"OnePixelShortOfMedium", 526, 445, 9},
                                           AreaCase{"NarrowerThanMedium", 525, 1000, 9},
                                           AreaCase{"TooSmallForHard", 600, 500, 11},
                                           AreaCase{"TooSmallForAnyBoard", 100, 100, 2},
                                           AreaCase{"LargerThanTheLargestBoard", 5000, 5000, 100}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace sotomin
