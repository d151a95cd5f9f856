#pragma once

#include <cstdint>

#include "board/cell.h"
#include "board/game_state.h"
#include "board/geometry.h"
#include "board/mines.h"
#include "board/random.h"
#include "board/rules.h"
#include "tests/support/new_game.h"
#include "tests/support/null_game_view.h"

namespace sotomin::testing {

// Every cell of the board, row by row.
template <typename Visit>
void ForEachCell(std::int32_t boardSize, Visit visit) {
  for (std::int32_t row = 0; row < RowCount(boardSize); ++row) {
    for (std::int32_t column = 0; column < RowLength(boardSize, row); ++column) {
      visit(Cell{column, row});
    }
  }
}

// A game of the state's board and mine count played to its loss, the same every time: the mines
// laid from a fixed seed, the middle cell of the board opened first and then every safe cell of
// the upper band, a flag on every other mine and on the first safe cell left covered, then the
// first unflagged mine opened. The board then
// shows what a finished game shows: fills of every count, counts, flags on mines and off them,
// mines opened and covered. The geometry stays as it was. False when the heap refuses the board.
[[nodiscard]] inline bool PlayToALoss(GameState& state) {
  ResetForNewGame(state, state.boardSize, state.numMines);
  RandomGenerator random;
  random.SeedRandom(20261222);
  if (!LayMines(state, random)) {
    return false;
  }
  NullGameView view;
  Rules rules(state, view);
  const std::int32_t n = state.boardSize;
  rules.TryOpen({n - 1, n - 1});
  // Every safe cell of the upper band opened; the rest of the board stays covered.
  ForEachCell(n, [&](Cell cell) {
    if (cell.row < n - 1 && state.At(cell) != (MineCode | CoveredBit)) {
      rules.TryOpen(cell);
    }
  });
  bool flagThisMine = true;
  bool safeCellFlagged = false;
  ForEachCell(n, [&](Cell cell) {
    const CellByte byte = state.At(cell);
    if ((byte & CoveredBit) == 0) {
      return;
    }
    const bool mine = (byte & ContentMask) == MineCode;
    if (mine ? flagThisMine : !safeCellFlagged) {
      rules.ToggleFlag(cell);
      safeCellFlagged = safeCellFlagged || !mine;
    }
    flagThisMine = mine ? !flagThisMine : flagThisMine;
  });
  bool opened = false;
  ForEachCell(n, [&](Cell cell) {
    if (!opened && state.At(cell) == (MineCode | CoveredBit)) {
      rules.TryOpen(cell);
      opened = true;
    }
  });
  return state.gameOver;
}

}  // namespace sotomin::testing
