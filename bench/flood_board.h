#pragma once

#include <algorithm>
#include <cstdint>

#include "app/main.h"
#include "board/cell.h"
#include "board/game_state.h"
#include "board/geometry.h"
#include "view/screen_geometry.h"

namespace sotomin::bench {

// The controls in the window's upper corners, which its size for a board makes room for.
inline CornerControls CornersOf(const TfmMain& window) {
  return {.panelWidth = window.pnMinesLeft.Width(),
          .panelHeight = window.pnMinesLeft.Height(),
          .buttonWidth = window.btStart.Width()};
}

// A new game's state on a board of the side with one mine in its first cell, before the first
// open, so that opening any other cell floods the whole board and wins; the window sized for it
// (as far as the screen lets it grow) and painted. False when the heap refused the cells.
[[nodiscard]] inline bool SetUpFloodBoard(TfmMain& window, std::int32_t side) {
  GameState& state = window.state;
  if (!state.cells.Resize(CellCount(side))) {
    return false;
  }
  state.boardSize = side;
  state.numMines = 1;
  std::fill(state.cells.data(), state.cells.data() + state.cells.size(), CellByte{0});
  state.At({0, 0}) = MineCode;
  state.cellsLeft = CellCount(side) - 1;
  state.minesLeft = 1;
  state.firstMove = true;
  state.gameOver = false;
  state.leftDown = false;
  state.rightDown = false;
  const BoardWindow layout = BoardWindowFor(side, CornersOf(window));
  window.Form().SetSize(layout.width, layout.height);
  state.originX = layout.originX;
  state.originY = layout.originY;
  window.Repaint();
  return true;
}

}  // namespace sotomin::bench
