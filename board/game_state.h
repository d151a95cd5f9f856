#pragma once

#include <cstdint>

#include "board/cell.h"
#include "board/cell_store.h"
#include "board/geometry.h"

namespace sotomin {

// Everything a game is: the board, its counters and phase, the screen geometry the view and the
// hit test share, and which mouse buttons are held. The main window owns one of these.
struct GameState {
  float halfWidth = 0.0f;  // half a cell's width in cell units: the float nearest sqrt(3)/2
  float originX = 0.0f;    // client pixel of the top vertex of cell (0, 0)
  float originY = 0.0f;
  std::int32_t cellSize = 0;   // the cell radius (and side) in pixels
  std::int32_t boardSize = 0;  // the side n of the board, in cells
  std::int32_t numMines = 0;
  std::int32_t cellsLeft = 0;  // safe cells still to open; also counts down for opened mines
  std::int32_t minesLeft = 0;  // numMines minus the flags; negative with too many flags
  bool firstMove = false;      // the board is prepared at the first open of a game
  bool gameOver = false;
  CellStore cells;
  bool leftDown = false;  // a button went down and its release was not yet handled on the board
  bool rightDown = false;

  CellByte& At(Cell cell) { return cells[CellIndex(boardSize, cell)]; }
  CellByte At(Cell cell) const { return cells[CellIndex(boardSize, cell)]; }
  bool IsCovered(Cell cell) const { return (At(cell) & CoveredBit) != 0; }
  bool IsMine(Cell cell) const { return (At(cell) & ContentMask) == MineCode; }
  bool IsFlagged(Cell cell) const { return (At(cell) & FlagBit) != 0; }
};

}  // namespace sotomin
