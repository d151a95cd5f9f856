#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "board/cell.h"
#include "board/game_state.h"
#include "board/geometry.h"
#include "canvas/canvas.h"
#include "view/painter.h"
#include "view/screen_geometry.h"

namespace sotomin {

inline constexpr float TestHalfWidth = std::bit_cast<float>(0x3F5DB3D7u);
inline constexpr std::int32_t TestCellSize = 12;
// The mines-left panel is 64 pixels wide and 32 high, with a 2-pixel margin.
inline constexpr double PanelRightEdge = 66;
inline constexpr float PanelBottomEdge = 34;

// The geometry the main window gives a board of side n, and a cell block of its size, all 0.
[[nodiscard]] inline bool SetUpBoard(GameState& state, std::int32_t boardSize) {
  state.halfWidth = TestHalfWidth;
  state.cellSize = TestCellSize;
  state.boardSize = boardSize;
  state.originX = static_cast<float>(boardSize * static_cast<double>(TestHalfWidth) * TestCellSize +
                                     PanelRightEdge);
  state.originY = PanelBottomEdge;
  if (!state.cells.Resize(CellCount(boardSize))) {
    return false;
  }
  for (std::int32_t i = 0; i < state.cells.size(); ++i) {
    state.cells[i] = 0;
  }
  return true;
}

inline std::vector<Cell> CellsInStoreOrder(std::int32_t boardSize) {
  std::vector<Cell> cells;
  for (std::int32_t row = 0; row < RowCount(boardSize); ++row) {
    for (std::int32_t column = 0; column < RowLength(boardSize, row); ++column) {
      cells.push_back({column, row});
    }
  }
  return cells;
}

}  // namespace sotomin
