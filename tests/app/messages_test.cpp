/*
 * Checks the message boxes the main window puts up, with their exact text, title and style. The
 * two information items must leave a running game untouched, while the loss and the win are
 * reached by playing with the mouse. The list of recorded boxes is compared whole, so an extra box
 * fails a test as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "main_window_fixture.h"

namespace sotomin {
namespace {

using Box = ui::RecordingApplication::MessageBoxCall;

using MessagesTest = MainWindowTest;

struct Information {
  const char* name;
  ui::MenuItem& (*item)(TfmMain&);
  // Text, title and style, in that order.
  Box box;
};

void PrintTo(const Information& information, std::ostream* out) {
  *out << information.name;
}

class InformationTest : public MainWindowTest, public ::testing::WithParamInterface<Information> {};

TEST_P(InformationTest, ShowsItsTextAndLeavesTheGameAsItWas) {
  const Information& information = GetParam();
  Open({9, 9});
  const std::vector<CellByte> cells = Cells();
  const std::int32_t repaints = MainForm().RepaintCount();

  Choose(information.item(*window));

  EXPECT_EQ(application.MessageBoxes(), std::vector<Box>{information.box});
  EXPECT_EQ(Cells(), cells);
  // An unchanged count shows that the box does not cause a repaint of the board.
  EXPECT_EQ(MainForm().RepaintCount(), repaints);
  EXPECT_FALSE(window->state.gameOver);
  // A flag is the cheapest sign that input still works: one of the 43 mines is taken off the
  // counter.
  Flag(FirstCellWhere(IsCoveredSafe));
  EXPECT_EQ(window->pnMinesLeft.Caption(), "42") << "the game goes on";
}

INSTANTIATE_TEST_SUITE_P(
    Items, InformationTest,
    ::testing::Values(
        Information{"About",
                    [](TfmMain& w) -> ui::MenuItem& { return w.mmiAbout; },
                    {"Небольшая вариация на тему сапёра. https://github.com/sotomin/sotomin",
                     "О программе", TaskModalInformation}},
        Information{"Advertisement",
                    [](TfmMain& w) -> ui::MenuItem& { return w.N2; },
                    {"Здесь могла бы быть ваша реклама. https://github.com/sotomin/sotomin",
                     "Реклама", TaskModalInformation}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessagesTest, LossShowsItsBoxAfterTheBoardShowsEveryMine) {
  Open({9, 9});
  const std::int32_t repaints = MainForm().RepaintCount();
  application.onMessageBox = [&](const Box&) {
    EXPECT_TRUE(window->state.gameOver);
    // Checked from inside the box call, since afterwards the order of repaint and box could no
    // longer be told.
    EXPECT_EQ(MainForm().RepaintCount(), repaints + 1);
  };

  Open(FirstCellWhere(IsMine));

  EXPECT_EQ(application.MessageBoxes(), (std::vector<Box>{{"Кирдык", "Облом...", TaskModalError}}));
}

TEST_F(MessagesTest, WinShowsItsBox) {
  Open({9, 9});
  for (Cell cell : BoardCells()) {
    // Asked again for each cell, because opening one cell may already have opened others further
    // on; mines are skipped, so the loop cannot lose.
    if (IsCoveredSafe(window->state, cell)) {
      Open(cell);
    }
  }

  EXPECT_TRUE(window->state.gameOver);
  EXPECT_EQ(application.MessageBoxes(),
            (std::vector<Box>{{"ПОБЕДА!", "Поздравляем.", TaskModalOk}}));
}

}  // namespace
}  // namespace sotomin
