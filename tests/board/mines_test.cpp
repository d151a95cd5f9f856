/*
 * Checks byte by byte how a game gets its mines. LayMines takes the side and the mine count from a
 * GameState, draws from a seeded RandomGenerator and leaves bare 0x07 and 0x00 bytes. PrepareBoard
 * runs at the first open: it moves a mine off the opened cell, and by the time it repaints the
 * cells hold their counts and are covered. CountMines and CoverAll are also run alone, in that
 * order.
 */
#include "board/mines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/geometry.h"
#include "tests/board/board_builder.h"
#include "tests/board/recording_view.h"
#include "tests/support/test_heap.h"

namespace sotomin {
namespace {

using testing::Bytes;
using testing::MineIndices;
using testing::NewGameWithMines;

std::vector<std::int32_t> LaidMines(std::int32_t boardSize, std::int32_t numMines,
                                    std::uint32_t seed) {
  GameState state;
  state.boardSize = boardSize;
  state.numMines = numMines;
  RandomGenerator random;
  random.SeedRandom(seed);
  EXPECT_TRUE(LayMines(state, random));
  return MineIndices(state);
}

TEST(LayMinesTest, PublishedLayouts) {
  EXPECT_EQ(LaidMines(2, 3, 1), (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_EQ(LaidMines(2, 3, 1000000000), (std::vector<std::int32_t>{1, 4, 6}));
  EXPECT_EQ(LaidMines(5, 10, 1000000000),
            (std::vector<std::int32_t>{0, 1, 6, 27, 33, 40, 42, 44, 48, 52}));
}

TEST(LayMinesTest, DrawsOncePerCellOverTheWholeBoard) {
  RandomGenerator random;
  random.SeedRandom(1);
  std::vector<std::int32_t> draws;
  for (int i = 0; i < 7; ++i) {
    // Modulo 7 because a board of side two has seven cells: the first draw after seed 1 is 346,
    // and 346 % 7 is 3.
    draws.push_back(random.NextRandom() % 7);
  }
  EXPECT_EQ(draws, (std::vector<std::int32_t>{3, 2, 2, 6, 3, 3, 0}));

  GameState state;
  state.boardSize = 2;
  state.numMines = 3;
  RandomGenerator laying;
  laying.SeedRandom(1);
  ASSERT_TRUE(LayMines(state, laying));
  // Both generators started from seed 1, so their next draws agree only if LayMines took exactly
  // seven, one for each cell and not one for each of the three mines.
  EXPECT_EQ(laying.NextRandom(), random.NextRandom());
}

TEST(LayMinesTest, OnlyBareMinesAndSafeCells) {
  GameState state;
  RandomGenerator random;
  random.SeedRandom(7);
  // From a large board to a small one and back: the block follows the board every time.
  for (auto [boardSize, numMines] : {std::pair{13, 99}, {2, 3}, {100, 14850}, {5, 10}}) {
    state.boardSize = boardSize;
    state.numMines = numMines;
    ASSERT_TRUE(LayMines(state, random));
    ASSERT_EQ(state.cells.size(), CellCount(boardSize));
    std::int32_t mines = 0;
    for (CellByte byte : Bytes(state)) {
      // Counts and the covered bit must still be absent here, as they are added by the first open.
      ASSERT_TRUE(byte == 0x00 || byte == 0x07) << int{byte};
      mines += byte == 0x07 ? 1 : 0;
    }
    EXPECT_EQ(mines, numMines);
  }
}

TEST(LayMinesTest, RefusedBlockLeavesTheOldGameAsItWas) {
  // The one grant goes to the block for side five, so the larger block for side thirteen is
  // refused.
  testing::TestHeap::grantsLeft = 1;
  GameState state{.cells = CellStore(&testing::TestHeap::Reallocate)};
  RandomGenerator random;
  random.SeedRandom(3);
  state.boardSize = 5;
  state.numMines = 10;
  ASSERT_TRUE(LayMines(state, random));
  const std::vector<CellByte> before = Bytes(state);
  const CellByte* block = state.cells.data();

  state.boardSize = 13;
  state.numMines = 99;
  // A copy keeps the generator's state from before the refused call; equal next draws afterwards
  // show that the refusal used up none.
  RandomGenerator untouched = random;
  EXPECT_FALSE(LayMines(state, random));
  EXPECT_EQ(state.cells.data(), block);
  EXPECT_EQ(state.cells.size(), 61);
  EXPECT_EQ(Bytes(state), before);
  EXPECT_EQ(random.NextRandom(), untouched.NextRandom());
}

TEST(LayMinesTest, RefusedFirstBlockLeavesNoBoard) {
  testing::TestHeap::grantsLeft = 0;
  GameState state{.cells = CellStore(&testing::TestHeap::Reallocate)};
  state.boardSize = 5;
  state.numMines = 10;
  RandomGenerator random;
  EXPECT_FALSE(LayMines(state, random));
  // With no earlier board to keep, an empty cell store is what tells a caller that there is none.
  EXPECT_TRUE(state.cells.empty());
}

TEST(PrepareBoardTest, MineUnderTheFirstOpenMovesToTheLowestSafeCell) {
  // In the first case the mine of cell 0 goes to cell 3, so cell 0 then touches mines 1, 2 and 3:
  // count 3 plus the covered bit 0x08 gives 0x0B.
  struct MoveCase {
    std::vector<std::int32_t> mines;
    Cell opened;
    std::vector<CellByte> prepared;
  };
  const MoveCase cases[] = {
      // The lowest safe cell lies after the opened one...
      {{0, 1, 2}, {0, 0}, {0x0B, 0x0F, 0x0F, 0x0F, 0x0A, 0x0A, 0x09}},
      // ...and before it: the mine goes back to cell 0, not on to cell 2.
      {{1}, {1, 0}, {0x0F, 0x09, 0x09, 0x09, 0x08, 0x08, 0x08}},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.mines));
    GameState state;
    NewGameWithMines(state, 2, c.mines);
    testing::RecordingView view(state);
    PrepareBoard(state, view, c.opened);
    EXPECT_FALSE(state.firstMove);
    EXPECT_EQ(Bytes(state), c.prepared);
    EXPECT_EQ(view.events, (std::vector<std::string>{"repaint"}));
    ASSERT_EQ(view.repaintedBoards.size(), 1u);
    // The view copied the cells during the repaint, so equality here means that nothing changed
    // after it.
    EXPECT_EQ(view.repaintedBoards.front(), Bytes(state));
  }
}

TEST(PrepareBoardTest, CountsIncludeTheMovedMine) {
  GameState state;
  NewGameWithMines(state, 2, {1, 2});
  // This mine already has its covered bit while the others are bare 0x07, so CountMines has to
  // look at the content bits alone. CoverAll must then leave 0x0F as it is, which adding or
  // flipping the bit would not.
  state.cells[3] = MineCode | CoveredBit;  // where the mine from cell 0 went
  CountMines(state);
  EXPECT_EQ(Bytes(state), (std::vector<CellByte>{0x03, 0x07, 0x07, 0x0F, 0x02, 0x02, 0x01}));
  CoverAll(state);
  EXPECT_EQ(Bytes(state), (std::vector<CellByte>{0x0B, 0x0F, 0x0F, 0x0F, 0x0A, 0x0A, 0x09}));
}

TEST(PrepareBoardTest, SafeFirstOpenMovesNoMine) {
  GameState state;
  NewGameWithMines(state, 2, {0, 1, 2});
  testing::RecordingView view(state);
  // Column 1 of row 1 is cell 3, which is safe and touches all three mines, hence 0x0B.
  PrepareBoard(state, view, {1, 1});
  EXPECT_EQ(Bytes(state), (std::vector<CellByte>{0x0F, 0x0F, 0x0F, 0x0B, 0x09, 0x09, 0x08}));
  EXPECT_EQ(view.events, (std::vector<std::string>{"repaint"}));
}

TEST(CountMinesTest, SideTwoWithMinesInCellsZeroAndFour) {
  GameState state;
  NewGameWithMines(state, 2, {0, 4});
  CountMines(state);
  // Cell 1 touches both mines and cell 5 touches neither. No byte gains the covered bit from
  // counting.
  EXPECT_EQ(Bytes(state), (std::vector<CellByte>{0x07, 0x02, 0x01, 0x02, 0x07, 0x00, 0x01}));
}

}  // namespace
}  // namespace sotomin
