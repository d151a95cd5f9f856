#include "tests/fuzz/game_checks.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "board/cell.h"
#include "board/cell_store.h"
#include "board/geometry.h"

namespace sotomin {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

void Check(bool holds, const char* what) {
  if (!holds) {
    Fail(what);
  }
}

namespace {

// The board as a grid in axial coordinates, read from the store's row-by-row order alone: column
// q along a row and s = row - (n - 1), the board being |q|, |s|, |q + s| <= n - 1. Neighbours are
// then the six offsets below, whatever the band, which checks the counts independently of the
// engine's neighbour table.
class AxialBoard {
 public:
  AxialBoard(std::int32_t boardSize, const CellStore& cells)
      : radius_(boardSize - 1), width_(2 * boardSize - 1), bytes_(width_ * width_, 0) {
    std::int32_t index = 0;
    for (std::int32_t s = -radius_; s <= radius_; ++s) {
      for (std::int32_t q = std::max(-radius_, -radius_ - s); q <= std::min(radius_, radius_ - s);
           ++q) {
        Check(index < cells.size(), "cell store smaller than the board");
        bytes_[Slot(q, s)] = cells[index++];
      }
    }
    Check(index == cells.size(), "cell store larger than the board");
  }

  void CheckCounts() const {
    for (std::int32_t s = -radius_; s <= radius_; ++s) {
      for (std::int32_t q = -radius_; q <= radius_; ++q) {
        if (OnBoard(q, s) && !IsMine(q, s)) {
          Check((bytes_[Slot(q, s)] & ContentMask) == MinesAround(q, s), "wrong neighbour count");
        }
      }
    }
  }

 private:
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

void CheckBoard(const GameState& state) {
  const CellStore& cells = state.cells;
  Check(cells.size() == CellCount(state.boardSize), "cell store not sized for the board");
  std::int32_t mines = 0;
  std::int32_t flags = 0;
  std::int32_t coveredSafe = 0;
  std::int32_t openedMines = 0;
  for (std::int32_t i = 0; i < cells.size(); ++i) {
    const CellByte byte = cells[i];
    const bool mine = (byte & ContentMask) == MineCode;
    if (state.firstMove) {
      Check(byte == 0x00 || byte == MineCode,
            "cell byte other than bare safe or mine before the "
            "first open");
    } else {
      Check(AllowedInPlay(byte, state.gameOver), "cell byte not allowed in play");
    }
    mines += mine ? 1 : 0;
    flags += (byte & FlagBit) != 0 ? 1 : 0;
    coveredSafe += !mine && (byte & CoveredBit) != 0 ? 1 : 0;
    openedMines += byte == MineCode && !state.firstMove ? 1 : 0;
  }
  Check(mines == state.numMines, "mines on the board differ from numMines");
  Check(state.minesLeft == state.numMines - flags, "minesLeft is not numMines minus the flags");
  if (state.firstMove) {
    Check(!state.gameOver, "game over before the first open");
    Check(state.cellsLeft == cells.size() - state.numMines,
          "cellsLeft moved before the first open");
    return;
  }
  // Every opened cell, mine or safe, counted cellsLeft down once.
  Check(state.cellsLeft == coveredSafe - openedMines, "cellsLeft does not match the open cells");
  Check(state.gameOver == (openedMines > 0 || coveredSafe == 0),
        "gameOver not set exactly by a loss or a win");
  AxialBoard(state.boardSize, cells).CheckCounts();
}

void CheckOutcome(const GameState& state, const std::string& boxText) {
  const CellStore& cells = state.cells;
  const auto count = [&](auto predicate) {
    return std::count_if(cells.data(), cells.data() + cells.size(), predicate);
  };
  const auto openedMines = count([](CellByte byte) { return byte == MineCode; });
  const auto coveredSafe = count(
      [](CellByte byte) { return (byte & CoveredBit) != 0 && (byte & ContentMask) != MineCode; });
  if (boxText == "Кирдык") {
    Check(openedMines > 0, "loss announced with no mine open");
  }
  if (boxText == "ПОБЕДА!") {
    Check(openedMines == 0 && coveredSafe == 0, "win announced on a board not cleared");
  }
}

void CheckPainting(const RecordingCanvas::Extent& painted, std::int32_t clientWidth,
                   std::int32_t clientHeight) {
  Check(painted.empty || (painted.min.x >= 0 && painted.max.x < clientWidth && painted.min.y >= 0 &&
                          painted.max.y < clientHeight),
        "painted outside the client area");
}

}  // namespace sotomin
