#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ui/widgets.h"

namespace sotomin::ui {
namespace {

// Windows 10's frame of a fixed window with a menu: a caption of 31 pixels with its frame, a
// menu bar of 20, and borders of 8 that include the invisible ones.
constexpr FrameMetrics Windows10Frame{.left = 8, .top = 31, .right = 8, .bottom = 8, .menuBar = 20};

struct Case {
  std::string name;
  Size classicOuter;
  bool menuBar;
  Size client;
  Size windows10Outer;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class FrameMetricsTest : public ::testing::TestWithParam<Case> {};

TEST_P(FrameMetricsTest, ClassicOuterSizeKeepsTheClientAreaOnAnyFrame) {
  const Case& c = GetParam();
  EXPECT_EQ(ClientSizeOf(c.classicOuter, ClassicFrame, c.menuBar), c.client);
  EXPECT_EQ(OuterSizeOf(c.client, ClassicFrame, c.menuBar), c.classicOuter);
  EXPECT_EQ(OuterSizeOf(c.client, Windows10Frame, c.menuBar), c.windows10Outer);
  EXPECT_EQ(ClientSizeOf(c.windows10Outer, Windows10Frame, c.menuBar), c.client);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FrameMetricsTest,
    ::testing::Values(Case{"Medium", {526, 446}, true, {520, 402}, {536, 461}},
                      Case{"Easy", {319, 266}, true, {313, 222}, {329, 281}},
                      Case{"Hard", {651, 554}, true, {645, 510}, {661, 569}},
                      Case{"Dialog", {252, 126}, false, {246, 101}, {262, 140}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace sotomin::ui
