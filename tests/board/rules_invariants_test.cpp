#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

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

}  // namespace
}  // namespace sotomin
