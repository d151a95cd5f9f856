#pragma once

#include <cstdint>
#include <vector>

#include "board/game_state.h"
#include "board/geometry.h"
#include "tests/support/new_game.h"

namespace sotomin::testing {

// Puts `state` where a new game leaves it, with the mines in the given cells instead of where the
// generator would put them.
inline void NewGameWithMines(GameState& state, std::int32_t boardSize,
                             const std::vector<std::int32_t>& mines) {
  const std::int32_t count = CellCount(boardSize);
  ResetForNewGame(state, boardSize, static_cast<std::int32_t>(mines.size()));
  if (!state.cells.Resize(count)) {
    std::abort();
  }
  for (std::int32_t i = 0; i < count; ++i) {
    state.cells[i] = 0;
  }
  for (std::int32_t mine : mines) {
    state.cells[mine] = MineCode;
  }
}

inline std::vector<CellByte> Bytes(const GameState& state) {
  return {state.cells.data(), state.cells.data() + state.cells.size()};
}

inline std::vector<std::int32_t> MineIndices(const GameState& state) {
  std::vector<std::int32_t> mines;
  for (std::int32_t i = 0; i < state.cells.size(); ++i) {
    if ((state.cells[i] & ContentMask) == MineCode) {
      mines.push_back(i);
    }
  }
  return mines;
}

// The cell with the given index, found by walking the rows.
inline Cell CellAt(std::int32_t boardSize, std::int32_t index) {
  std::int32_t row = 0;
  while (index >= RowLength(boardSize, row)) {
    index -= RowLength(boardSize, row);
    ++row;
  }
  return {index, row};
}

}  // namespace sotomin::testing
