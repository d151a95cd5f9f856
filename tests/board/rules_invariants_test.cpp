#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "board/geometry.h"
#include "board/rules.h"
#include "tests/board/board_builder.h"
#include "tests/board/random_game.h"
#include "tests/board/recording_view.h"
#include "tests/support/game_invariants.h"
#include "tests/support/null_game_view.h"

namespace sotomin {
namespace {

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
    const std::optional<std::string> broken = testing::BrokenInvariant(state);
    ASSERT_EQ(broken, std::nullopt);
  }
}

TEST(RulesInvariantsTest, HoldThroughoutRandomGames) {
  std::mt19937 dice(7031);
  NullGameView view;
  for (int game = 0; game < 150; ++game) {
    GameState state;
    testing::RandomNewGame(state, dice, 40);
    Rules rules(state, view);
    ASSERT_EQ(testing::BrokenInvariant(state), std::nullopt);
    PlayRandomly(state, rules, dice, 400);
    if (::testing::Test::HasFatalFailure()) {
      FAIL() << "game " << game;
    }
  }
}

// The check itself: a count one off in any cell of a board, edge or corner, is found.
TEST(RulesInvariantsTest, AWrongCountInAnyCellIsFound) {
  NullGameView view;
  for (const std::int32_t boardSize : {2, 3, 6}) {
    GameState state;
    // Mines along the top row and in the last cell, so that counts of 0 to 2 occur, on covered
    // cells and on opened ones.
    std::vector<std::int32_t> mines;
    for (std::int32_t column = 0; column < boardSize; column += 2) {
      mines.push_back(column);
    }
    mines.push_back(CellCount(boardSize) - 1);
    testing::NewGameWithMines(state, boardSize, mines);
    Rules(state, view).TryOpen(testing::CellAt(boardSize, CellCount(boardSize) / 2));
    ASSERT_EQ(testing::BrokenInvariant(state), std::nullopt) << "side " << boardSize;
    for (std::int32_t index = 0; index < CellCount(boardSize); ++index) {
      const CellByte byte = state.cells[index];
      if ((byte & ContentMask) == MineCode) {
        continue;
      }
      const CellByte count = byte & ContentMask;
      state.cells[index] = (byte & ~ContentMask) | (count == 0 ? 1 : count - 1);
      EXPECT_EQ(testing::BrokenInvariant(state), "wrong neighbour count")
          << "side " << boardSize << ", cell " << index;
      state.cells[index] = byte;
    }
  }
}

}  // namespace
}  // namespace sotomin
