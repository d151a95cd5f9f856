/*
 * Finds a cell's byte from its board address and tests it for cover, mine or flag.
 */
#include "board/game_state.h"

#include "board/geometry.h"

namespace sotomin {

CellByte& GameState::At(Cell cell) {
  return cells[CellIndex(boardSize, cell)];
}

CellByte GameState::At(Cell cell) const {
  return cells[CellIndex(boardSize, cell)];
}

bool GameState::IsCovered(Cell cell) const {
  return (At(cell) & CoveredBit) != 0;
}

bool GameState::IsMine(Cell cell) const {
  // The mask drops the cover and flag bits, so a covered, flagged mine, 0x1F, still matches.
  return (At(cell) & ContentMask) == MineCode;
}

bool GameState::IsFlagged(Cell cell) const {
  return (At(cell) & FlagBit) != 0;
}

}  // namespace sotomin
