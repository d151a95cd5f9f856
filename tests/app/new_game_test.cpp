/*
 * Covers what a new game sets up: the dealt cells, the counters, the size of the window and the
 * place of the controls in it, and its position on the screen. Games are started by the level
 * items, the custom dialog or the start button. The recording application stands in for the
 * screen, with a work area and a greatest form width that tests can change before starting a game.
 * The clock decides where the mines fall.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <ostream>
#include <string>
#include <vector>

#include "main_window_fixture.h"

namespace sotomin {
namespace {

using NewGameTest = MainWindowTest;

TEST_F(NewGameTest, FirstGameIsMediumWithItsValuesInForce) {
  EXPECT_EQ(CheckMarks(), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(window->state.boardSize, 10);
  EXPECT_EQ(window->state.numMines, 43);
  EXPECT_EQ(window->state.minesLeft, 43);
  // Counts the cells without a mine, 228 here.
  EXPECT_EQ(window->state.cellsLeft, 271 - 43);
  EXPECT_TRUE(window->state.firstMove);
  EXPECT_FALSE(window->state.gameOver);
  EXPECT_EQ(window->pnMinesLeft.Caption(), "43");
  EXPECT_EQ(fmCustom->edSize.Text(), "10");
  EXPECT_EQ(fmCustom->edNumMines.Text(), "43");
  const std::vector<CellByte> cells = Cells();
  ASSERT_EQ(cells.size(), 271u);
  EXPECT_EQ(std::count(cells.begin(), cells.end(), MineCode), 43);
  // Together with the 43 mines this accounts for all 271 bytes, so a fresh board holds no other
  // value.
  EXPECT_EQ(std::count(cells.begin(), cells.end(), CellByte{0}), 271 - 43);
}

// The origins are the floats nearest n * 12 * 14529495 / 2^24 + 66, worked out exactly.
struct Layout {
  const char* level;
  std::int32_t boardSize;
  std::int32_t width;
  std::int32_t height;
  // The button is 64 wide and keeps 8 from the right, so 194 gives 194 - 64 - 8 = 122.
  std::int32_t startLeft;
  float originX;
};

void PrintTo(const Layout& layout, std::ostream* out) {
  *out << layout.level;
}

class WindowLayoutTest : public MainWindowTest, public ::testing::WithParamInterface<Layout> {
 protected:
  void ChooseLevel(const std::string& level) {
    if (level == "Easy") {
      Choose(window->mmiEasy);
    } else if (level == "Medium") {
      Choose(window->mmiMedium);
    } else if (level == "Hard") {
      Choose(window->mmiHard);
    } else {
      // The smallest side, 2, with 3 mines, the most its 7 cells may hold.
      ChooseCustom("2", "3");
    }
  }
};

TEST_P(WindowLayoutTest, WindowAndControlsFitTheBoard) {
  const Layout& layout = GetParam();
  // From a board of another size, so that the layout is really redone.
  Choose(layout.boardSize == 13 ? window->mmiEasy : window->mmiHard);
  ChooseLevel(layout.level);

  // Stops here on a wrong board, as the measurements below would mean nothing.
  ASSERT_EQ(window->state.boardSize, layout.boardSize);
  EXPECT_EQ(window->Form().Width(), layout.width);
  EXPECT_EQ(window->Form().Height(), layout.height);
  EXPECT_EQ(window->btStart.Bounds(), (ui::Rect{layout.startLeft, 2, 64, 32}));
  EXPECT_EQ(window->pnMinesLeft.Bounds(), (ui::Rect{2, 2, 64, 32}));
  EXPECT_EQ(window->state.originX, layout.originX) << "bit for bit";
  EXPECT_EQ(window->state.originY, 34.0f);
  EXPECT_EQ(window->state.cellSize, 12);
  // Compared by its bits: this pattern is 14529495 / 2^24, about 0.8660254, the factor used in the
  // expected origins.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(window->state.halfWidth), 0x3F5DB3D7u);
}

INSTANTIATE_TEST_SUITE_P(Levels, WindowLayoutTest,
                         ::testing::Values(Layout{"Custom", 2, 194, 158, 122, 86.78460693f},
                                           Layout{"Easy", 5, 319, 266, 247, 117.96152496f},
                                           Layout{"Medium", 10, 526, 446, 454, 169.92304993f},
                                           Layout{"Hard", 13, 651, 554, 579, 201.09996033f}),
                         [](const auto& info) { return std::string(info.param.level); });

// Looks at the window as first created, while the layout test reaches the medium board from
// another size.
TEST_F(NewGameTest, MediumOriginIsTheFloatNearestItsExactValue) {
  EXPECT_EQ(window->state.originX, 169.92304993f);
}

TEST_F(NewGameTest, StartButtonFollowsTheWidthTheWindowReallyGot) {
  // The medium window asks for 526 and is granted 400, so the button must be placed from the
  // granted width, at 328.
  application.maxFormWidth = 400;
  Press(window->btStart);

  EXPECT_EQ(window->Form().Width(), 400);
  EXPECT_EQ(window->btStart.Left(), 400 - 64 - 8);
}

// On a 1600 x 1200 screen the side 30 window, 1358 x 1166, is the largest that fits.
TEST_F(NewGameTest, CustomSideIsBoundedByTheScreenAndTheWindowMovesOntoIt) {
  // Each step of the side adds 36 to the height, so side 30 needs 1166 and side 31 would need
  // 1202, more than the 1200 there are.
  application.workArea = {0, 0, 1600, 1200};
  ChooseCustom("100", "5000");

  EXPECT_EQ(window->state.boardSize, 30);
  // Half of the 3 * 30 * 29 + 1 = 2611 cells, rounded down, so the mines are bounded by the side
  // after its correction, not by the typed 100.
  EXPECT_EQ(window->state.numMines, 1305);
  EXPECT_EQ(fmCustom->edSize.Text(), "30");
  EXPECT_EQ(window->Form().Width(), 1358);
  EXPECT_EQ(window->Form().Height(), 1166);
  EXPECT_EQ(window->Form().Left(), 1600 - 1358) << "moved left just enough";
  EXPECT_EQ(window->Form().Top(), 1200 - 1166) << "and up";

  Choose(window->mmiMedium);
  EXPECT_EQ(window->Form().Left(), 242) << "a window that fits stays where it is";
  EXPECT_EQ(window->Form().Top(), 34);
}

TEST_F(NewGameTest, WindowThatFitsStaysWhereItIs) {
  application.workArea = {0, 0, 1600, 1200};
  Choose(window->mmiHard);
  Choose(window->mmiEasy);
  EXPECT_EQ(window->Form().Left(), 353);
  EXPECT_EQ(window->Form().Top(), 170);
}

TEST_F(NewGameTest, PresetsPlayUnchangedOnAWorkAreaTooSmallForThem) {
  // Left, top, width and height. Lining the hard window up with the right and bottom edges would
  // put it at 700 - 651 = 49 and 550 - 554 = -4, so the left and top edges decide.
  application.workArea = {100, 50, 600, 500};
  Choose(window->mmiHard);
  EXPECT_EQ(window->state.boardSize, 13);
  EXPECT_EQ(window->Form().Width(), 651);
  EXPECT_EQ(window->Form().Left(), 100) << "never past the left edge";
  EXPECT_EQ(window->Form().Top(), 50) << "nor past the top edge";

  // The same values as the preset, yet the typed side is bounded: 11 gives a height of 446 + 36 =
  // 482, and 12 would give 518, over 500.
  ChooseCustom("13", "99");
  EXPECT_EQ(window->state.boardSize, 11) << "the largest custom side that fits";
}

TEST_F(NewGameTest, StartInMidGameDealsAFreshBoardOfTheSameSize) {
  Open({9, 9});
  Flag(FirstCellWhere(IsCoveredSafe));
  ASSERT_EQ(window->pnMinesLeft.Caption(), "42");
  MainForm().PressMouse(MouseButton::Left, 0, 0);  // held, its release never handled
  ++now;

  Press(window->btStart);

  EXPECT_EQ(window->Form().Width(), 526);
  EXPECT_EQ(window->Form().Height(), 446);
  EXPECT_EQ(window->pnMinesLeft.Caption(), "43");
  EXPECT_EQ(window->state.minesLeft, 43);
  EXPECT_EQ(window->state.cellsLeft, 271 - 43);
  EXPECT_TRUE(window->state.firstMove);
  // A press begun in the old game must not carry over and pair up with a button in the new one.
  EXPECT_FALSE(window->state.leftDown);
  const std::vector<CellByte> cells = Cells();
  // Mines are dealt, but a byte other than these two would be left from the old game.
  EXPECT_TRUE(std::all_of(cells.begin(), cells.end(), [](CellByte byte) {
    return byte == 0 || byte == MineCode;
  })) << "nothing open, covered or flagged";
  EXPECT_EQ(std::count(cells.begin(), cells.end(), MineCode), 43);
}

TEST_F(NewGameTest, StartAfterALossLetsTheBoardTakeInputAgain) {
  Open({9, 9});
  Open(FirstCellWhere(IsMine));
  ASSERT_TRUE(window->state.gameOver);

  Press(window->btStart);
  EXPECT_FALSE(window->state.gameOver);
  Open({9, 9});
  EXPECT_FALSE(window->state.firstMove);
}

TEST_F(NewGameTest, GamesStartedInTheSameSecondHaveTheSameMines) {
  const std::vector<CellByte> first = Cells();

  Press(window->btStart);
  EXPECT_EQ(Cells(), first);
  // One second is enough for another deal of the same side and number of mines.
  ++now;
  Press(window->btStart);
  EXPECT_NE(Cells(), first);
}

TEST_F(NewGameTest, RepaintsTheNewBoardBeforeReturning) {
  // Drops the drawing of the first game, leaving the 3 * 5 * 4 + 1 = 61 cells of the easy board to
  // be counted.
  MainForm().PaintedCanvas().Clear();
  Choose(window->mmiEasy);

  const auto& calls = MainForm().PaintedCanvas().calls();
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const auto& call) { return call.op == RecordingCanvas::Op::Polygon; }),
            61);
}

}  // namespace
}  // namespace sotomin
