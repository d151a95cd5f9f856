#include "tests/support/game_invariants.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/cell.h"
#include "board/cell_store.h"
#include "board/geometry.h"

namespace sotomin::testing {

namespace {

// The board's mines on a grid in axial coordinates, read from the store's row-by-row order alone:
// column q along a row and s = row - (n - 1), the board being |q|, |s|, |q + s| <= n - 1.
// Neighbours are then the six offsets below, whatever the band, which checks the counts
// independently of the engine's neighbour table. A margin of empty slots all round gives every
// cell of the board six slots about it.
class AxialMines {
 public:
  AxialMines(std::int32_t boardSize, const CellByte* bytes)
      : bytes_(bytes),
        radius_(boardSize - 1),
        stride_(2 * boardSize + 1),
        mines_(stride_ * stride_, 0) {
    ForEachCell([&](std::size_t slot, std::int32_t index) {
      mines_[slot] = (bytes_[index] & ContentMask) == MineCode ? 1 : 0;
    });
  }

  bool CountsAreRight() const {
    const std::ptrdiff_t stride = stride_;
    const std::ptrdiff_t offsets[6] = {-stride, 1 - stride, -1, 1, stride - 1, stride};
    bool right = true;
    ForEachCell([&](std::size_t slot, std::int32_t index) {
      const CellByte content = bytes_[index] & ContentMask;
      std::int32_t mines = 0;
      for (const std::ptrdiff_t offset : offsets) {
        mines += mines_[slot + offset];
      }
      right &= content == MineCode || content == mines;
    });
    return right;
  }

 private:
  // Calls visit(slot, index) for every cell, `index` counting the cells in the store's order.
  template <typename Visit>
  void ForEachCell(Visit visit) const {
    std::int32_t index = 0;
    for (std::int32_t s = -radius_; s <= radius_; ++s) {
      const std::int32_t first = std::max(-radius_, -radius_ - s);
      const std::int32_t last = std::min(radius_, radius_ - s);
      for (std::int32_t q = first; q <= last; ++q) {
        visit(Slot(q, s), index++);
      }
    }
  }

  std::size_t Slot(std::int32_t q, std::int32_t s) const {
    return static_cast<std::size_t>((s + radius_ + 1) * stride_ + (q + radius_ + 1));
  }

  const CellByte* bytes_;
  std::int32_t radius_;
  std::int32_t stride_;
  std::vector<CellByte> mines_;
};

bool AllowedInPlay(CellByte byte, bool gameOver) {
  const bool covered = byte >= 0x08 && byte <= 0x0F;
  const bool flagged = byte >= 0x18 && byte <= 0x1F;
  const bool openedSafe = byte <= 0x06;
  const bool openedMine = byte == MineCode && gameOver;
  return covered || flagged || openedSafe || openedMine;
}

}  // namespace

std::optional<std::string> BrokenInvariant(const GameState& state) {
  const CellStore& cells = state.cells;
  if (cells.size() != CellCount(state.boardSize)) {
    return "cell store not sized for the board";
  }
  std::int32_t mines = 0;
  std::int32_t flags = 0;
  std::int32_t coveredSafe = 0;
  std::int32_t openedMines = 0;
  const CellByte* bytes = cells.data();
  for (std::int32_t i = 0; i < cells.size(); ++i) {
    const CellByte byte = bytes[i];
    const bool mine = (byte & ContentMask) == MineCode;
    if (state.firstMove ? byte != 0x00 && byte != MineCode : !AllowedInPlay(byte, state.gameOver)) {
      return "cell " + std::to_string(i) +
             " holds a byte its stage does not allow: " + std::to_string(byte);
    }
    mines += mine ? 1 : 0;
    flags += (byte & FlagBit) != 0 ? 1 : 0;
    coveredSafe += !mine && (byte & CoveredBit) != 0 ? 1 : 0;
    openedMines += byte == MineCode && !state.firstMove ? 1 : 0;
  }
  if (mines != state.numMines) {
    return "mines on the board differ from numMines";
  }
  if (state.minesLeft != state.numMines - flags) {
    return "minesLeft is not numMines minus the flags";
  }
  if (state.firstMove) {
    if (state.gameOver) {
      return "game over before the first open";
    }
    if (state.cellsLeft != cells.size() - state.numMines) {
      return "cellsLeft moved before the first open";
    }
    return std::nullopt;
  }
  // Every opened cell, mine or safe, counted cellsLeft down once.
  if (state.cellsLeft != coveredSafe - openedMines) {
    return "cellsLeft does not match the open cells";
  }
  if (state.gameOver != (openedMines > 0 || coveredSafe == 0)) {
    return "gameOver not set exactly by a loss or a win";
  }
  if (!AxialMines(state.boardSize, bytes).CountsAreRight()) {
    return "wrong neighbour count";
  }
  return std::nullopt;
}

}  // namespace sotomin::testing
