#pragma once

#include <cstdint>

#include "board/game_state.h"
#include "board/geometry.h"

namespace sotomin::testing {

// The board, the counters and the phase as a new game of this board sets them, before its mines
// are laid: every mine still to flag, every safe cell still to open, the first open to come.
inline void ResetForNewGame(GameState& state, std::int32_t boardSize, std::int32_t numMines) {
  state.boardSize = boardSize;
  state.numMines = numMines;
  state.cellsLeft = CellCount(boardSize) - numMines;
  state.minesLeft = numMines;
  state.firstMove = true;
  state.gameOver = false;
}

}  // namespace sotomin::testing
