/*
 * Checks the texts offered to a screen reader: which edit each dialog label belongs to, and the
 * name and description of the board. The board's cases are a table in which each row plays some
 * moves on a new window and gives the description expected afterwards. The name must stay the same
 * in all of them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/app/main_window_fixture.h"

// What a screen reader is told beside what the player sees: the dialog's edits by their labels,
// and the board as a graphic whose description follows the level and the mines left.
namespace sotomin {
namespace {

using ScreenReaderTest = MainWindowTest;

TEST_F(ScreenReaderTest, EachEditOfTheDialogIsNamedByTheLabelBesideIt) {
  const auto& size = dynamic_cast<const ui::RecordingLabel&>(fmCustom->lbSize);
  const auto& numMines = dynamic_cast<const ui::RecordingLabel&>(fmCustom->lbNumMines);
  EXPECT_EQ(size.FocusControl(), &fmCustom->edSize);
  EXPECT_EQ(numMines.FocusControl(), &fmCustom->edNumMines);
}

struct DescribedBoard {
  const char* play;
  std::function<void(MainWindowTest&)> act;
  const char* description;
};

// Shows the row's words in the test output; the generated test names carry only an index, so these
// words may contain spaces.
void PrintTo(const DescribedBoard& board, std::ostream* out) {
  *out << board.play;
}

class DescribedBoardTest : public MainWindowTest,
                           public ::testing::WithParamInterface<DescribedBoard> {};

TEST_P(DescribedBoardTest, TellsTheLevelAndTheMinesLeft) {
  GetParam().act(*this);
  EXPECT_EQ(MainForm().CanvasName(), "Игровое поле");
  EXPECT_EQ(MainForm().CanvasDescription(), GetParam().description);
}

void OpenAndFlag(MainWindowTest& test, int flags) {
  test.Open({4, 4});  // the first open: before it no cell is covered, and none flagged
  for (int i = 0; i < flags; ++i) {
    // Skipping flagged mines makes each round find another one. Otherwise the second round would
    // click the first mine again and take its flag off.
    test.Flag(test.FirstCellWhere([](const GameState& state, Cell cell) {
      return state.IsMine(cell) && !state.IsFlagged(cell);
    }));
  }
}

// The custom row asks for more mines than it gets: side 14 has 3 * 14 * 13 + 1 = 547 cells, and
// the 273 expected instead of 1000 is half of that, rounded down.
INSTANTIATE_TEST_SUITE_P(
    Plays, DescribedBoardTest,
    ::testing::Values(
        DescribedBoard{"the start", [](MainWindowTest&) {},
                       "Уровень «Потруднее», поле со стороной 10, осталось мин: 43"},
        DescribedBoard{"Hard", [](MainWindowTest& test) { Choose(test.window->mmiHard); },
                       "Уровень «Не отгадаете», поле со стороной 13, осталось мин: 99"},
        DescribedBoard{"a custom level",
                       [](MainWindowTest& test) { test.ChooseCustom("14", "1000"); },
                       "Уровень «Вам решать...», поле со стороной 14, осталось мин: 273"},
        DescribedBoard{"a flag", [](MainWindowTest& test) { OpenAndFlag(test, 1); },
                       "Уровень «Потруднее», поле со стороной 10, осталось мин: 42"},
        DescribedBoard{"a flag taken off",
                       [](MainWindowTest& test) {
                         OpenAndFlag(test, 1);
                         // Only one flag stands, so the search finds the cell just flagged, and
                         // the second right click brings the count from 42 back to 43.
                         test.Flag(test.FirstCellWhere([](const GameState& state, Cell cell) {
                           return state.IsFlagged(cell);
                         }));
                       },
                       "Уровень «Потруднее», поле со стороной 10, осталось мин: 43"},
        DescribedBoard{"Easy after flags",
                       [](MainWindowTest& test) {
                         // Two flags bring the count to 41; the new level must then tell its own
                         // full 10, with nothing taken off for them.
                         OpenAndFlag(test, 2);
                         Choose(test.window->mmiEasy);
                       },
                       "Уровень «Легкотня», поле со стороной 5, осталось мин: 10"}));

}  // namespace
}  // namespace sotomin
