#include "board/rules.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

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
  FitToSide();
  CopyToGrid();
  const WalkGrid on = GridInHand();
  const std::size_t depthBefore = waitingDepth_;
  Walk walk = {.gridColumn = centre.column + RowShift(on.boardSize, centre.row),
               .row = centre.row,
               .slot = GridSlot(on.boardSize, centre)};
  for (;;) {
    const Visited visited = VisitNeighbours(on, walk);
    if (visited == Visited::AFloodBegan) {
      continue;
    }
    if (visited == Visited::WindowClosed) [[unlikely]] {
      waitingDepth_ = depthBefore;
      return;
    }
    // Every cell a flood reaches is painted when its own flood is done; the centre of a chord
    // is not opened by it.
    const bool inAFlood = waitingDepth_ > depthBefore;
    if (inAFlood || paintCentre) {
      view_.PaintCell(CellOf(on, walk));
    }
    if (!inAFlood) {
      return;
    }
    walk = waiting_[--waitingDepth_];
  }
}

// Nothing of this moves while a walk runs: the view only paints.
Rules::WalkGrid Rules::GridInHand() {
  return {.grid = grid_.data(),
          .cells = state_.cells.data(),
          .rowStarts = gridRowStarts_.data(),
          .slotSteps = NeighbourSlotSteps(state_.boardSize),
          .boardSize = state_.boardSize};
}

// Visits the neighbours of the walk's centre from its next place on. A neighbour is tested only
// when the walk comes to it, after the earlier neighbours' floods: a cell one of them opened is
// not visited again. At a blank neighbour the walk waits, and `walk` becomes its flood's.
inline SOTOMIN_ALWAYS_INLINE Rules::Visited Rules::VisitNeighbours(const WalkGrid& on, Walk& walk) {
  Visited visited = Visited::AllOfThem;
  const CellByte* const centre = on.grid + walk.slot;
  // Opens the neighbour at `place` if it is covered; true when the visit stops there.
  const auto stopsAt = [&](std::size_t place) SOTOMIN_ALWAYS_INLINE {
    if ((centre[on.slotSteps[place]] & CoveredBit) == 0) {
      return false;
    }
    const Walk neighbour = NeighbourOf(on, walk, place);
    const Opened opened = TryOpenOnGrid(on, neighbour);
    if (opened == Opened::Nothing) {
      return false;
    }
    if (opened == Opened::WindowClosed) [[unlikely]] {
      visited = Visited::WindowClosed;
      return true;
    }
    walk.nextPlace = static_cast<std::int32_t>(place + 1);
    WaitForFlood(walk);
    walk = neighbour;
    visited = Visited::AFloodBegan;
    return true;
  };
  // Each place has a test of its own, which the processor predicts on its own.
  switch (walk.nextPlace) {
    case 0:
      if (stopsAt(0)) {
        break;
      }
      [[fallthrough]];
    case 1:
      if (stopsAt(1)) {
        break;
      }
      [[fallthrough]];
    case 2:
      if (stopsAt(2)) {
        break;
      }
      [[fallthrough]];
    case 3:
      if (stopsAt(3)) {
        break;
      }
      [[fallthrough]];
    case 4:
      if (stopsAt(4)) {
        break;
      }
      [[fallthrough]];
    case 5:
      stopsAt(5);
      break;
    default:  // the walk waited for the flood of its last neighbour
      break;
  }
  return visited;
}

inline SOTOMIN_ALWAYS_INLINE Rules::Walk Rules::NeighbourOf(const WalkGrid& on, const Walk& walk,
                                                            std::size_t place) {
  const GridStep step = NeighbourSteps[place];
  return {.gridColumn = walk.gridColumn + step.column,
          .row = walk.row + step.row,
          .slot = walk.slot + static_cast<std::int32_t>(on.slotSteps[place])};
}

// Opens a covered cell that a walk came to, as an open request does, on the board and on its grid
// copy.
inline SOTOMIN_ALWAYS_INLINE Rules::Opened Rules::TryOpenOnGrid(const WalkGrid& on,
                                                                const Walk& at) {
  if (state_.firstMove) [[unlikely]] {
    // Only a walk that begins before the first open finds the board unprepared, and only once;
    // preparing it changes every cell of it.
    PrepareBoard(state_, view_, CellOf(on, at));
    CopyToGrid();
  }
  CellByte& byte = on.cells[on.rowStarts[at.row] + at.gridColumn];
  const Opened opened = StartTryOpen(CellOf(on, at), byte);
  // The board went with the window otherwise: nothing of it may be read again.
  if (opened != Opened::WindowClosed) {
    on.grid[at.slot] = byte;
  }
  return opened;
}

// A walk waits at most once for each cell it opens, which FitToSide leaves room for; a walk that
// begins while others wait may need more.
inline SOTOMIN_ALWAYS_INLINE void Rules::WaitForFlood(const Walk& walk) {
  if (waitingDepth_ == waiting_.size()) [[unlikely]] {
    waiting_.resize(2 * waitingDepth_ + 64);
  }
  waiting_[waitingDepth_++] = walk;
}

inline SOTOMIN_ALWAYS_INLINE Cell Rules::CellOf(const WalkGrid& on, const Walk& at) {
  return {at.gridColumn - RowShift(on.boardSize, at.row), at.row};
}

WindowAfterBox Rules::Lose() {
  state_.gameOver = true;
  view_.Repaint();
  return view_.ShowMessage("Кирдык", "Облом...", MessageKind::Error);
}

}  // namespace sotomin
