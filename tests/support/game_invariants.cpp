#include "tests/support/game_invariants.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "board/cell.h"
#include "board/cell_store.h"
#include "board/geometry.h"

namespace sotomin::testing {

namespace {

// The board as a grid in axial coordinates, read from the store's row-by-row order alone: column
// q along a row and s = row - (n - 1), the board being |q|, |s|, |q + s| <= n - 1. Neighbours are
// then the six offsets below, whatever the band, which checks the counts independently of the
// engine's neighbour table.
class AxialBoard {
 public:
  // Empty when the store does not hold exactly the board's cells.
  static std::optional<AxialBoard> Read(std::int32_t boardSize, const CellStore& cells) {
    AxialBoard board(boardSize);
    std::int32_t index = 0;
    for (std::int32_t s = -board.radius_; s <= board.radius_; ++s) {
      for (std::int32_t q = std::max(-board.radius_, -board.radius_ - s);
           q <= std::min(board.radius_, board.radius_ - s); ++q) {
        if (index >= cells.size()) {
          return std::nullopt;
        }
        board.bytes_[board.Slot(q, s)] = cells[index++];
      }
    }
    if (index != cells.size()) {
      return std::nullopt;
    }
    return board;
  }

  bool CountsAreRight() const {
    for (std::int32_t s = -radius_; s <= radius_; ++s) {
      for (std::int32_t q = -radius_; q <= radius_; ++q) {
        if (OnBoard(q, s) && !IsMine(q, s) &&
            (bytes_[Slot(q, s)] & ContentMask) != MinesAround(q, s)) {
          return false;
        }
      }
    }
    return true;
  }

 private:
  explicit AxialBoard(std::int32_t boardSize)
      : radius_(boardSize - 1), width_(2 * boardSize - 1), bytes_(width_ * width_, 0) {}

  bool OnBoard(std::int32_t q, std::int32_t s) const {
    return std::abs(q) <= radius_ && std::abs(s) <= radius_ && std::abs(q + s) <= radius_;
  }
  bool IsMine(std::int32_t q, std::int32_t s) const {
    return OnBoard(q, s) && (bytes_[Slot(q, s)] & ContentMask) == MineCode;
  }
  std::int32_t MinesAround(std::int32_t q, std::int32_t s) const {
    constexpr std::int32_t offsets[6][2] = {{0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}};
    std::int32_t mines = 0;
    for (const auto& [dq, ds] : offsets) {
      mines += IsMine(q + dq, s + ds) ? 1 : 0;
    }
    return mines;
  }
  std::size_t Slot(std::int32_t q, std::int32_t s) const {
    return static_cast<std::size_t>((s + radius_) * width_ + (q + radius_));
  }

  std::int32_t radius_;
  std::int32_t width_;
  std::vector<CellByte> bytes_;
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
  for (std::int32_t i = 0; i < cells.size(); ++i) {
    const CellByte byte = cells[i];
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
  if (!AxialBoard::Read(state.boardSize, cells)->CountsAreRight()) {
    return "wrong neighbour count";
  }
  return std::nullopt;
}

}  // namespace sotomin::testing
