#pragma once

#include "board/cell.h"
#include "board/game_state.h"
#include "board/game_view.h"
#include "board/random.h"

namespace sotomin {

// Sizes the cell block for the board and scatters numMines mines; no counts, nothing covered.
// False when the heap cannot supply the block: the state is then exactly as it was.
[[nodiscard]] bool LayMines(GameState& state, RandomGenerator& random);

// Runs once per game, at its first open: moves a mine away from `opened`, counts, covers, repaints.
void PrepareBoard(GameState& state, GameView& view, Cell opened);
// Adds to every safe cell the number of its neighbours that hold a mine. The safe cells' counts
// are 0 before, as LayMines leaves them.
void CountMines(GameState& state);
void CoverAll(GameState& state);

}  // namespace sotomin
