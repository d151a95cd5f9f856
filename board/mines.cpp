#include "board/mines.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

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

namespace {

CellByte HoldsMine(CellByte byte) {
  return (byte & ContentMask) == MineCode ? 1 : 0;
}

}  // namespace

// The mines on a grid of their own: there every cell's neighbours lie at the same six steps and
// the slots without a cell hold none, so a count is the sum of six slots, at the edges as well.
void CountMines(GameState& state) {
  const std::int32_t boardSize = state.boardSize;
  CellByte* bytes = state.cells.data();
  std::vector<CellByte> mines(static_cast<std::size_t>(GridSlotCount(boardSize)), 0);
  for (std::int32_t row = 0; row < RowCount(boardSize); ++row) {
    const CellByte* cells = bytes + CellIndex(boardSize, {0, row});
    CellByte* slots = mines.data() + GridSlot(boardSize, {0, row});
    std::transform(cells, cells + RowLength(boardSize, row), slots, HoldsMine);
  }
  const SlotSteps steps = NeighbourSlotSteps(boardSize);
  for (std::int32_t row = 0; row < RowCount(boardSize); ++row) {
    CellByte* cells = bytes + CellIndex(boardSize, {0, row});
    const CellByte* slots = mines.data() + GridSlot(boardSize, {0, row});
    for (std::int32_t column = 0; column < RowLength(boardSize, row); ++column) {
      CellByte count = 0;
      for (const std::ptrdiff_t step : steps) {
        count += slots[column + step];
      }
      cells[column] += count * (1 - slots[column]);  // mines keep their code
    }
  }
}

void CoverAll(GameState& state) {
  CellByte* bytes = state.cells.data();
  std::for_each(bytes, bytes + state.cells.size(), [](CellByte& byte) { byte |= CoveredBit; });
}

}  // namespace sotomin
