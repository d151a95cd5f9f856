/*
 * Creates the main window without the shared fixture and without showing it, and checks that the
 * medium level's values are already in place when Create returns.
 */
#include <gtest/gtest.h>

#include "app/main.h"
#include "ui/recording/recording_application.h"

namespace sotomin {
namespace {

TEST(FirstGame, IsMediumWithItsValuesInForce) {
  ui::RecordingApplication application;
  // Declared after the application, so the window is destroyed first.
  const auto window = TfmMain::Create(application, {.clock = [] { return std::time_t{1}; }});
  ASSERT_NE(window, nullptr);

  EXPECT_TRUE(window->mmiMedium.Checked());
  EXPECT_EQ(window->state.boardSize, 10);
  EXPECT_EQ(window->state.numMines, 43);
  EXPECT_EQ(window->pnMinesLeft.Caption(), "43");
  EXPECT_EQ(fmCustom->edSize.Text(), "10");
  EXPECT_EQ(fmCustom->edNumMines.Text(), "43");
  EXPECT_EQ(window->Form().Width(), 526);
  EXPECT_EQ(window->Form().Height(), 446);
}

}  // namespace
}  // namespace sotomin
