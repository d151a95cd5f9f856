#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "board/geometry.h"
#include "board/rules.h"
#include "tests/board/board_builder.h"
#include "tests/board/random_game.h"
#include "tests/board/recording_view.h"
#include "tests/support/null_game_view.h"

namespace sotomin {
namespace {

std::int32_t MinesAround(const GameState& state, Cell cell) {
  std::int32_t mines = 0;
  ForEachNeighbour(state.boardSize, cell, [&](Cell neighbour) {
    mines += (state.At(neighbour) & ContentMask) == MineCode ? 1 : 0;
  });
  return mines;
}

// What must hold after every action of a game, whatever was clicked.
void ExpectInvariants(const GameState& state) {
  std::int32_t mines = 0;
  std::int32_t flags = 0;
  std::int32_t coveredSafe = 0;
  bool mineOpened = false;
  for (std::int32_t i = 0; i < state.cells.size(); ++i) {
    const CellByte byte = state.cells[i];
    const Cell cell = testing::CellAt(state.boardSize, i);
    const bool mine = (byte & ContentMask) == MineCode;
    mines += mine ? 1 : 0;
    if (state.firstMove) {
      // Nothing carries CoveredBit yet, but every cell counts as covered.
      ASSERT_TRUE(byte == 0x00 || byte == 0x07) << "cell " << i << " byte " << int{byte};
      coveredSafe += mine ? 0 : 1;
      continue;
    }
    ASSERT_LT(byte, 0x20) << "cell " << i;
    ASSERT_FALSE(byte >= 0x10 && byte < 0x18) << "flag on an open cell " << i;
    flags += (byte & FlagBit) != 0 ? 1 : 0;
    mineOpened = mineOpened || byte == MineCode;
    if (!mine) {
      ASSERT_EQ(byte & ContentMask, MinesAround(state, cell)) << "count of cell " << i;
      coveredSafe += (byte & CoveredBit) != 0 ? 1 : 0;
    }
  }
  EXPECT_EQ(mines, state.numMines);
  EXPECT_EQ(state.minesLeft, state.numMines - flags);
  if (!mineOpened) {
    EXPECT_EQ(state.cellsLeft, coveredSafe);
  }
  EXPECT_FALSE(state.gameOver && state.firstMove);
  // A game that ends without an opened mine is won: every safe cell is open then.
  if (state.gameOver && !mineOpened) {
    EXPECT_EQ(coveredSafe, 0);
  }
  if (mineOpened) {
    EXPECT_TRUE(state.gameOver);
  }
}

// Plays as the pointer lets a player play: nothing once the game is over, flags only on covered
// cells, and CheckWin after every release.
void PlayRandomly(GameState& state, Rules& rules, std::mt19937& dice, int steps) {
  for (int step = 0; step < steps && !state.gameOver; ++step) {
    const Cell cell = testing::RandomCell(state.boardSize, dice);
    const int roll = std::uniform_int_distribution<int>(0, 9)(dice);
    if (roll < 4) {
      rules.TryOpen(cell);
    } else if (roll < 8) {
      if (state.IsCovered(cell)) {
        rules.ToggleFlag(cell);
      }
    } else {
      rules.Chord(cell);
    }
    rules.CheckWin();
    SCOPED_TRACE(::testing::Message() << "step " << step << " side " << state.boardSize);
    ExpectInvariants(state);
    if (::testing::Test::HasFatalFailure()) {
      return;
    }
  }
}

TEST(RulesInvariantsTest, HoldThroughoutRandomGames) {
  std::mt19937 dice(7031);
  NullGameView view;
  for (int game = 0; game < 150; ++game) {
    GameState state;
    testing::RandomNewGame(state, dice, 40);
    Rules rules(state, view);
    ExpectInvariants(state);
    PlayRandomly(state, rules, dice, 400);
    if (::testing::Test::HasFatalFailure()) {
      FAIL() << "game " << game;
    }
  }
}

}  // namespace
}  // namespace sotomin
