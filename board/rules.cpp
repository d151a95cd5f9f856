#include "board/rules.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "board/always_inline.h"
#include "board/mines.h"

namespace sotomin {

void Rules::TryOpen(Cell cell) {
  if (StartTryOpen(cell, state_.At(cell)) == Opened::Blank) {
    RunWalk(cell, true);
  }
}

void Rules::OpenCell(Cell cell) {
  if (StartOpenCell(cell, state_.At(cell)) == Opened::Blank) {
    RunWalk(cell, true);
  }
}

void Rules::OpenNeighbours(Cell cell) {
  RunWalk(cell, false);
}

void Rules::Chord(Cell cell) {
  if (state_.IsCovered(cell)) {
    return;
  }
  OpenNeighbours(cell);
}

void Rules::ToggleFlag(Cell cell) {
  CellByte& byte = state_.At(cell);
  byte ^= FlagBit;
  state_.minesLeft += (byte & FlagBit) != 0 ? -1 : 1;
  view_.ShowMinesLeft(std::to_string(state_.minesLeft));
  view_.PaintCell(cell);
}

void Rules::CheckWin() {
  if (state_.cellsLeft != 0) {
    return;
  }
  // A loss in the same action may have counted the opened mines down to 0 as well.
  if (state_.gameOver) {
    return;
  }
  state_.gameOver = true;
  view_.Repaint();
  // The game ends with the box, whether or not the window outlives it.
  static_cast<void>(view_.ShowMessage("ПОБЕДА!", "Поздравляем.", MessageKind::Plain));
}

// The grid, its row starts and the room for waiting walks depend on the side alone.
void Rules::FitToSide() {
  const std::int32_t boardSize = state_.boardSize;
  if (gridBoardSize_ == boardSize) {
    return;
  }
  grid_.assign(static_cast<std::size_t>(GridSlotCount(boardSize)), CellByte{0});
  gridRowStarts_.resize(static_cast<std::size_t>(RowCount(boardSize)));
  for (std::int32_t row = 0; row < RowCount(boardSize); ++row) {
    gridRowStarts_[row] = CellIndex(boardSize, {0, row}) - RowShift(boardSize, row);
  }
  // A walk waits at most once for each cell it opens, which leaves room for every walk.
  if (waiting_.size() < static_cast<std::size_t>(CellCount(boardSize))) {
    waiting_.resize(static_cast<std::size_t>(CellCount(boardSize)));
  }
  gridBoardSize_ = boardSize;
}

void Rules::CopyToGrid() {
  const std::int32_t boardSize = state_.boardSize;
  const CellByte* bytes = state_.cells.data();
  for (std::int32_t row = 0; row < RowCount(boardSize); ++row) {
    std::copy_n(bytes + CellIndex(boardSize, {0, row}), RowLength(boardSize, row),
                grid_.data() + GridSlot(boardSize, {0, row}));
  }
}

Rules::Opened Rules::StartOpenCell(Cell cell, CellByte& byte) {
  if ((byte & CoveredBit) != 0) {
    --state_.cellsLeft;
  }
  byte &= ContentMask;
  if (byte == 0) {
    // The cell is painted when its flood is done. It is already open, so the flood never
    // comes back to it.
    return Opened::Blank;
  }
  if (byte == MineCode) [[unlikely]] {
    if (Lose() == WindowAfterBox::Closed) {
      return Opened::WindowClosed;
    }
  }
  view_.PaintCell(cell);
  return Opened::Nothing;
}

Rules::Opened Rules::StartTryOpen(Cell cell, CellByte& byte) {
  if (state_.firstMove) [[unlikely]] {
    PrepareBoard(state_, view_, cell);
  }
  if ((byte & FlagBit) != 0) {
    return Opened::Nothing;
  }
  return StartOpenCell(cell, byte);
}

// Walks the neighbours of `centre`, opening the covered ones, and runs every flood that this
// starts: the walk waits for each flood to end before it goes on. Walks that were already
// waiting when it began belong to the calls that started them.
//
// The walk steps over the grid copy of the board, where every neighbour lies at a fixed step and
// the margin stops it at the edges; each cell it opens is opened on the board and copied back.
void Rules::RunWalk(Cell centre, bool paintCentre) {
  const std::int32_t boardSize = state_.boardSize;
  const std::ptrdiff_t width = GridWidth(boardSize);
  FitToSide();
  CopyToGrid();
  // Nothing of this moves while the walk runs: the view only paints.
  CellByte* const bytes = state_.cells.data();
  CellByte* const grid = grid_.data();
  const std::int32_t* const rowStarts = gridRowStarts_.data();
  Walk* waiting = waiting_.data();
  std::size_t room = waiting_.size();
  const std::size_t depthBefore = waitingDepth_;
  std::size_t depth = depthBefore;
  std::int32_t gridColumn = centre.column + RowShift(boardSize, centre.row);
  std::int32_t row = centre.row;
  CellByte* atCentre = grid + GridSlot(boardSize, centre);
  // Only a walk that begins before the first open finds the board unprepared, and only once.
  bool unprepared = state_.firstMove;

  std::size_t place = 0;  // the next neighbour of the centre to visit
  // Past every neighbour place: the window was closed while the box of a mine was up, and the
  // walk ends there.
  constexpr std::size_t WindowClosedPlace = NeighbourSteps.size() + 1;

  // Opens the centre's neighbour at `at` if it is covered. A blank one starts a flood, which the
  // walk goes on with at once: then it returns true, the walk at the centre waiting.
  const auto floodsFrom = [&](std::size_t at) SOTOMIN_ALWAYS_INLINE {
    const GridStep step = NeighbourSteps[at];
    CellByte* const atNext = atCentre + step.row * width + step.column;
    if ((*atNext & CoveredBit) == 0) {
      return false;
    }
    const std::int32_t nextColumn = gridColumn + step.column;
    const std::int32_t nextRow = row + step.row;
    const Cell next = {nextColumn - RowShift(boardSize, nextRow), nextRow};
    CellByte& byte = bytes[rowStarts[nextRow] + nextColumn];
    if (unprepared) [[unlikely]] {
      // Preparing the board changes every cell of it.
      PrepareBoard(state_, view_, next);
      CopyToGrid();
      unprepared = false;
    }
    if ((byte & FlagBit) != 0) {
      return false;
    }
    const Opened opened = StartOpenCell(next, byte);
    if (opened == Opened::WindowClosed) [[unlikely]] {
      // The board went with the window: nothing of it may be read again.
      place = WindowClosedPlace;
      return true;
    }
    *atNext = byte;
    if (opened != Opened::Blank) {
      return false;
    }
    if (depth == room) [[unlikely]] {
      waiting_.resize(2 * depth + 64);
      waiting = waiting_.data();
      room = waiting_.size();
    }
    waiting[depth++] = {gridColumn, row, static_cast<std::int32_t>(atCentre - grid),
                        static_cast<std::uint8_t>(at + 1)};
    waitingDepth_ = depth;
    gridColumn = nextColumn;
    row = nextRow;
    atCentre = atNext;
    place = 0;
    return true;
  };

  for (;;) {
    // A neighbour is tested only when the walk comes to it, after the earlier neighbours'
    // floods: a cell one of them opened is not visited again. A walk that waited goes on at the
    // neighbour after the one whose flood it waited for; each place has a test of its own, which
    // the processor predicts on its own.
    switch (place) {
      case 0:
        if (floodsFrom(0)) {
          continue;
        }
        [[fallthrough]];
      case 1:
        if (floodsFrom(1)) {
          continue;
        }
        [[fallthrough]];
      case 2:
        if (floodsFrom(2)) {
          continue;
        }
        [[fallthrough]];
      case 3:
        if (floodsFrom(3)) {
          continue;
        }
        [[fallthrough]];
      case 4:
        if (floodsFrom(4)) {
          continue;
        }
        [[fallthrough]];
      case 5:
        if (floodsFrom(5)) {
          continue;
        }
        [[fallthrough]];
      default:
        break;
      case WindowClosedPlace:
        waitingDepth_ = depthBefore;
        return;
    }
    // Every cell a flood reaches is painted when its own flood is done; the centre of a chord
    // is not opened by it.
    if (depth > depthBefore || paintCentre) {
      view_.PaintCell({gridColumn - RowShift(boardSize, row), row});
    }
    if (depth == depthBefore) {
      return;
    }
    const Walk& resumed = waiting[--depth];
    waitingDepth_ = depth;
    gridColumn = resumed.gridColumn;
    row = resumed.row;
    atCentre = grid + resumed.slot;
    place = resumed.nextPlace;
  }
}

WindowAfterBox Rules::Lose() {
  state_.gameOver = true;
  view_.Repaint();
  return view_.ShowMessage("Кирдык", "Облом...", MessageKind::Error);
}

}  // namespace sotomin
