/*
 * Checks the exact sequence of view calls that each player action causes on a board of side two,
 * and the counters and bytes it leaves. A test lays its mines by index, acts through the helpers,
 * and compares the recorded lines with expected ones built by Painted. Opening the first cell
 * prepares the board, so most tests open one before the action they are about. CheckWin is a
 * separate call, made only where the test asks for it.
 */
#include "board/rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "board/geometry.h"
#include "board/level.h"
#include "tests/board/board_builder.h"
#include "tests/board/recording_view.h"

namespace sotomin {
namespace {

using testing::LossMessage;
using testing::WinMessage;
using Events = std::vector<std::string>;

// Cells of the side-two board by index: row 0 holds 0 and 1, row 1 holds 2, 3 and 4, row 2 holds
// 5 and 6. Cell 3 is the centre, the only one with six neighbours.
class RulesTest : public ::testing::Test {
 protected:
  void NewGame(std::int32_t boardSize, const std::vector<std::int32_t>& mines) {
    testing::NewGameWithMines(state_, boardSize, mines);
  }
  Cell At(std::int32_t index) const { return testing::CellAt(state_.boardSize, index); }

  // Runs one action and returns what it showed.
  template <typename Action>
  Events Record(Action action) {
    // Only the events are dropped. The repainted boards pile up over the whole test, so tests look
    // at the last one.
    view_.events.clear();
    action();
    return view_.events;
  }
  Events Open(std::int32_t index) {
    return Record([&] { rules_.TryOpen(At(index)); });
  }
  Events OpenAndCheck(std::int32_t index) {
    return Record([&] {
      rules_.TryOpen(At(index));
      rules_.CheckWin();
    });
  }
  Events Chord(std::int32_t index) {
    return Record([&] { rules_.Chord(At(index)); });
  }
  Events Flag(std::int32_t index) {
    return Record([&] { rules_.ToggleFlag(At(index)); });
  }

  std::string Painted(std::int32_t index, CellByte byte) const {
    const Cell cell = At(index);
    char line[48];
    // Must keep the format of RecordingView::PaintCell, or no expected paint would match.
    std::snprintf(line, sizeof line, "paint %d,%d=%02X", cell.column, cell.row, byte);
    return line;
  }

  // The order matters: the view is built from the state, and the rules from both.
  GameState state_;
  testing::RecordingView view_{state_};
  Rules rules_{state_, view_};
};

TEST_F(RulesTest, FirstOpenFloodsInPostOrderAndWinsAtOnce) {
  NewGame(2, {6});
  // Cell 0 is blank and opens cell 1 first, which opens 3 and 4 before it is painted itself. Cell
  // 2 then adds 5, and cell 0 is painted last.
  EXPECT_EQ(OpenAndCheck(0), (Events{"repaint", Painted(3, 0x01), Painted(4, 0x01),
                                     Painted(1, 0x00), Painted(5, 0x01), Painted(2, 0x00),
                                     Painted(0, 0x00), "repaint over", WinMessage}));
  EXPECT_EQ(state_.cellsLeft, 0);
  EXPECT_TRUE(state_.gameOver);
  EXPECT_EQ(state_.cells[6], 0x0F);
}

TEST_F(RulesTest, FirstOpenOnAMineOpensASafeCellThatNeedNotBeBlank) {
  NewGame(2, {0, 1, 2});
  // The mine under cell 0 moves to cell 3, so cell 0 touches mines 1, 2 and 3. A count of 3 does
  // not flood.
  EXPECT_EQ(OpenAndCheck(0), (Events{"repaint", Painted(0, 0x03)}));
  EXPECT_FALSE(state_.firstMove);
  EXPECT_FALSE(state_.gameOver);
  EXPECT_EQ(state_.cellsLeft, 3);
}

TEST_F(RulesTest, LossRepaintsShowsTheBoxThenPaintsTheMine) {
  NewGame(2, {0, 4});
  EXPECT_EQ(Open(3), (Events{"repaint", Painted(3, 0x02)}));
  EXPECT_EQ(OpenAndCheck(0), (Events{"repaint over", LossMessage, Painted(0, 0x07)}));
  // The repaint already sees the mine uncovered, although its own paint comes only after the box.
  EXPECT_EQ(view_.repaintedBoards.back()[0], 0x07);
  EXPECT_TRUE(state_.gameOver);
  // Five safe cells, less cell 3 and less the mine, which is subtracted as well.
  EXPECT_EQ(state_.cellsLeft, 3);
}

TEST_F(RulesTest, MineOpenedWithOneSafeCellLeftLosesWithoutAWin) {
  NewGame(2, {0, 4});
  Open(3);
  EXPECT_EQ(Open(5), (Events{Painted(2, 0x01), Painted(6, 0x01), Painted(5, 0x00)}));
  ASSERT_EQ(state_.cellsLeft, 1);
  EXPECT_EQ(OpenAndCheck(4), (Events{"repaint over", LossMessage, Painted(4, 0x07)}));
  // Zero would mean a win, but the loss has already ended the game, so CheckWin stays silent.
  EXPECT_EQ(state_.cellsLeft, 0);
}

TEST_F(RulesTest, WinRepaintsThenShowsTheBoxAndPaintsNothingAfter) {
  NewGame(2, {0, 4});
  Open(3);
  Open(5);
  EXPECT_EQ(OpenAndCheck(1), (Events{Painted(1, 0x02), "repaint over", WinMessage}));
  // Winning does not uncover the mines: both keep 0x0F.
  EXPECT_EQ(view_.repaintedBoards.back(),
            (std::vector<CellByte>{0x0F, 0x02, 0x01, 0x02, 0x0F, 0x00, 0x01}));
}

TEST_F(RulesTest, ChordOverTwoMinesLosesTwiceAndOpensTheRest) {
  NewGame(2, {1, 4});
  Open(3);
  EXPECT_EQ(
      Record([&] {
        rules_.Chord(At(3));
        rules_.CheckWin();
      }),
      (Events{Painted(0, 0x01), "repaint over", LossMessage, Painted(1, 0x07), Painted(6, 0x01),
              Painted(5, 0x00), Painted(2, 0x00), "repaint over", LossMessage, Painted(4, 0x07)}));
  // Four safe cells were left after the first open, and the chord opens six covered cells, two of
  // them mines.
  EXPECT_EQ(state_.cellsLeft, 4 - 6);
  EXPECT_TRUE(state_.gameOver);
}

// A window closed while a loss box is up takes its board with it: the rules touch nothing more.
TEST_F(RulesTest, WindowClosedAtTheLossBoxEndsTheOpen) {
  NewGame(2, {0, 4});
  Open(3);
  view_.closeAtABox = true;
  EXPECT_EQ(Open(0), (Events{"repaint over", LossMessage}));
}

TEST_F(RulesTest, WindowClosedAtTheFirstLossBoxOfAChordEndsItsWalk) {
  NewGame(2, {1, 4});
  Open(3);
  view_.closeAtABox = true;
  // The walk stops at the mine in cell 1: cell 2 and the second mine in cell 4 are not reached.
  EXPECT_EQ(Chord(3), (Events{Painted(0, 0x01), "repaint over", LossMessage}));
}

TEST_F(RulesTest, ChordWithoutFlagsOpensTheMineOfAOne) {
  NewGame(2, {0, 4});
  EXPECT_EQ(Open(6), (Events{"repaint", Painted(6, 0x01)}));
  // Cell 6 has a count of 1 and no flag beside it, yet the chord goes ahead: flags are not
  // compared with the count.
  EXPECT_EQ(Chord(6), (Events{Painted(3, 0x02), "repaint over", LossMessage, Painted(4, 0x07),
                              Painted(2, 0x01), Painted(5, 0x00)}));
  EXPECT_TRUE(state_.gameOver);
}

TEST_F(RulesTest, ChordSkipsFlaggedNeighbours) {
  NewGame(2, {0, 4});
  Open(6);
  Flag(4);
  EXPECT_EQ(Chord(6), (Events{Painted(3, 0x02), Painted(2, 0x01), Painted(5, 0x00)}));
  EXPECT_FALSE(state_.gameOver);
  // Mine 0x07, covered bit 0x08 and flag bit 0x10 together.
  EXPECT_EQ(state_.cells[4], 0x1F);
}

TEST_F(RulesTest, ChordOnACoveredCellDoesNothing) {
  NewGame(2, {0, 4});
  Open(6);
  Flag(5);
  const std::vector<CellByte> before = testing::Bytes(state_);
  EXPECT_EQ(Chord(5), Events{});
  EXPECT_EQ(Chord(2), Events{});
  EXPECT_EQ(testing::Bytes(state_), before);
  EXPECT_EQ(state_.cellsLeft, 4);
}

TEST_F(RulesTest, ChordBeforeTheFirstOpenDoesNothing) {
  NewGame(2, {0, 4});
  EXPECT_EQ(Chord(3), Events{});
  EXPECT_TRUE(state_.firstMove);
  // No byte has its covered bit before the first open, so the chord finds no covered neighbour to
  // open, and it does not prepare the board either.
  EXPECT_EQ(testing::Bytes(state_), (std::vector<CellByte>{7, 0, 0, 0, 7, 0, 0}));
}

TEST_F(RulesTest, OpenOnAFlaggedCellChangesNothing) {
  NewGame(2, {0, 4});
  Open(3);
  Flag(5);
  EXPECT_EQ(OpenAndCheck(5), Events{});
  // Covered and flagged with a count of 0: a blank cell that would flood if the flag did not hold
  // it.
  EXPECT_EQ(state_.cells[5], 0x18);
  EXPECT_EQ(state_.cellsLeft, 4);
  EXPECT_EQ(state_.minesLeft, 1);
}

TEST_F(RulesTest, OpenOnAnOpenCountRepaintsOnlyThatCell) {
  NewGame(2, {0, 4});
  Open(3);
  const std::vector<CellByte> before = testing::Bytes(state_);
  EXPECT_EQ(OpenAndCheck(3), (Events{Painted(3, 0x02)}));
  EXPECT_EQ(testing::Bytes(state_), before);
  EXPECT_EQ(state_.cellsLeft, 4);
}

// A flag stops the flood; once it is removed, opening the blank cell again floods past it.
TEST_F(RulesTest, FlaggedCellStopsTheFloodUntilItsFlagGoes) {
  NewGame(2, {6});
  Open(5);
  EXPECT_EQ(Flag(1), (Events{"mines 0", Painted(1, 0x18)}));
  // Cell 4 can be reached only through the flagged cell 1, because cell 3 shows a count and does
  // not flood. So cells 1 and 4 stay covered.
  EXPECT_EQ(OpenAndCheck(0), (Events{Painted(3, 0x01), Painted(2, 0x00), Painted(0, 0x00)}));
  EXPECT_EQ(state_.cells[1], 0x18);
  EXPECT_EQ(state_.cells[4], 0x09);
  EXPECT_EQ(state_.minesLeft, 0);
  EXPECT_EQ(state_.cellsLeft, 2);

  EXPECT_EQ(Flag(1), (Events{"mines 1", Painted(1, 0x08)}));
  EXPECT_EQ(OpenAndCheck(0), (Events{Painted(4, 0x01), Painted(1, 0x00), Painted(0, 0x00),
                                     "repaint over", WinMessage}));
}

TEST_F(RulesTest, FlagsBeyondTheMinesMakeTheCounterNegative) {
  NewGame(2, {6});
  Open(5);
  EXPECT_EQ(Flag(0), (Events{"mines 0", Painted(0, 0x18)}));
  EXPECT_EQ(Flag(1), (Events{"mines -1", Painted(1, 0x18)}));
  // The counter is the mines less the flags, 1 - 2 here, and is not held at zero.
  EXPECT_EQ(state_.minesLeft, -1);
  EXPECT_EQ(Flag(0), (Events{"mines 0", Painted(0, 0x08)}));
  EXPECT_EQ(state_.minesLeft, 0);
}

TEST_F(RulesTest, OpenCellOnAnOpenBlankCellFloodsAgain) {
  NewGame(2, {6});
  Open(5);
  Flag(1);
  Open(0);
  Flag(1);
  // Cell 0 is open already, but being blank it still opens its covered neighbours: cell 1, and
  // cell 4 through it.
  EXPECT_EQ(Record([&] { rules_.OpenCell(At(0)); }),
            (Events{Painted(4, 0x01), Painted(1, 0x00), Painted(0, 0x00)}));
}

TEST_F(RulesTest, FloodOverTheLargestBoardCompletes) {
  NewGame(MaxBoardSize, {CellCount(MaxBoardSize) - 1});
  const Events events = OpenAndCheck(0);
  EXPECT_EQ(state_.cellsLeft, 0);
  // One repaint, one paint for each safe cell, then the closing repaint and the win box. A cell
  // painted twice or missed would change the sum.
  ASSERT_EQ(events.size(), 1 + (CellCount(MaxBoardSize) - 1) + 2u);
  EXPECT_EQ(events.front(), "repaint");
  // The cell opened first is painted last, just before the two closing events.
  EXPECT_EQ(events[events.size() - 3], Painted(0, 0x00));
  EXPECT_EQ(events.back(), WinMessage);
}

}  // namespace
}  // namespace sotomin
