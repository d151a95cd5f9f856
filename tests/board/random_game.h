#pragma once

#include <cstdint>
#include <random>

#include "board/game_state.h"
#include "board/geometry.h"
#include "board/mines.h"
#include "board/random.h"
#include "tests/board/board_builder.h"
#include "tests/support/new_game.h"

namespace sotomin::testing {

// A new game on a random board: any side up to `largestSide`, mine counts from one mine (big
// floods) to the most allowed, laid by the game's own generator from a random seed.
inline void RandomNewGame(GameState& state, std::mt19937& dice, std::int32_t largestSide) {
  const std::int32_t boardSize = std::uniform_int_distribution<std::int32_t>(2, largestSide)(dice);
  const std::int32_t count = CellCount(boardSize);
  const std::int32_t mostMines = count / 2;
  const std::int32_t densityPick = std::uniform_int_distribution<std::int32_t>(0, 3)(dice);
  const std::int32_t upperBound = densityPick == 0   ? 1
                                  : densityPick == 1 ? std::max(1, count / 20)
                                  : densityPick == 2 ? std::max(1, count / 6)
                                                     : mostMines;
  ResetForNewGame(state, boardSize,
                  std::uniform_int_distribution<std::int32_t>(1, upperBound)(dice));
  RandomGenerator random;
  random.SeedRandom(static_cast<std::uint32_t>(dice()));
  if (!LayMines(state, random)) {
    std::abort();
  }
}

inline Cell RandomCell(std::int32_t boardSize, std::mt19937& dice) {
  const std::int32_t index =
      std::uniform_int_distribution<std::int32_t>(0, CellCount(boardSize) - 1)(dice);
  return CellAt(boardSize, index);
}

}  // namespace sotomin::testing
