#include "board/mines.h"

#include <algorithm>
#include <utility>

#include "board/geometry.h"

namespace sotomin {

bool LayMines(GameState& state, RandomGenerator& random) {
  const std::int32_t count = CellCount(state.boardSize);
  if (!state.cells.Resize(count)) {
    return false;
  }
  CellByte* bytes = state.cells.data();
  std::fill_n(bytes, count, CellByte{0});
  std::fill_n(bytes, state.numMines, MineCode);
  // Every draw ranges over the whole board, the part already visited included.
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t j = random.NextRandom() % count;
    std::swap(bytes[i], bytes[j]);
  }
  return true;
}

void PrepareBoard(GameState& state, GameView& view, Cell opened) {
  state.firstMove = false;
  if (state.IsMine(opened)) {
    // The first open never loses: its mine goes to the lowest-index safe cell, already covered.
    // Fewer than half of the cells are mines, so there is always one.
    const CellByte* bytes = state.cells.data();
    const CellByte* safe = std::find_if(bytes, bytes + state.cells.size(), [](CellByte byte) {
      return (byte & ContentMask) != MineCode;
    });
    state.At(opened) = 0x00;
    state.cells[static_cast<std::int32_t>(safe - bytes)] = MineCode | CoveredBit;
  }
  CountMines(state);
  CoverAll(state);
  view.Repaint();
}

void CountMines(GameState& state) {
  const std::int32_t n = state.boardSize;
  for (std::int32_t row = 0; row < RowCount(n); ++row) {
    for (std::int32_t column = 0; column < RowLength(n, row); ++column) {
      const Cell cell{column, row};
      if (state.IsMine(cell)) {
        continue;
      }
      CellByte& byte = state.At(cell);
      ForEachNeighbour(n, cell, [&](Cell neighbour) {
        if (state.IsMine(neighbour)) {
          ++byte;
        }
      });
    }
  }
}

void CoverAll(GameState& state) {
  CellByte* bytes = state.cells.data();
  std::for_each(bytes, bytes + state.cells.size(), [](CellByte& byte) { byte |= CoveredBit; });
}

}  // namespace sotomin
