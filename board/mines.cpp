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

// A row at a time: the cells between the two ends of a row all have the same neighbours at the
// same distances in the cell block, so each neighbour direction is one pass over a run of bytes.
// The row's counts are added once all of them are taken; a count never makes a safe cell that
// held 0 look like a mine, so the result is the same as counting cell by cell.
void CountMines(GameState& state) {
  CellByte* bytes = state.cells.data();
  std::vector<CellByte> counts;
  for (std::int32_t r = 0; r < RowCount(state.boardSize); ++r) {
    const RowShape row(state.boardSize, r);
    const std::int32_t last = row.length - 1;
    counts.assign(row.length, 0);
    for (std::size_t place = 0; place < VisitOrder.size(); ++place) {
      // The neighbour at `place` of the cell in column c is bytes[neighbours + c].
      const std::int32_t neighbours = row.start + row.indexSteps[place];
      if (HasPlace(row.firstNeighbours, place)) {
        counts[0] += HoldsMine(bytes[neighbours]);
      }
      if (HasPlace(row.innerNeighbours, place)) {
        for (std::int32_t column = 1; column < last; ++column) {
          counts[column] += HoldsMine(bytes[neighbours + column]);
        }
      }
      if (HasPlace(row.lastNeighbours, place)) {
        counts[last] += HoldsMine(bytes[neighbours + last]);
      }
    }
    CellByte* cells = bytes + row.start;
    for (std::int32_t column = 0; column <= last; ++column) {
      cells[column] += counts[column] * (1 - HoldsMine(cells[column]));  // mines keep their code
    }
  }
}

void CoverAll(GameState& state) {
  CellByte* bytes = state.cells.data();
  std::for_each(bytes, bytes + state.cells.size(), [](CellByte& byte) { byte |= CoveredBit; });
}

}  // namespace sotomin
