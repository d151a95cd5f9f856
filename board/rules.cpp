#include "board/rules.h"

#include <algorithm>
#include <array>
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

// The grid, its rows and the room for waiting walks depend on the side alone.
void Rules::FitToSide() {
  const std::int32_t boardSize = state_.boardSize;
  if (gridBoardSize_ == boardSize) {
    return;
  }
  grid_.assign(static_cast<std::size_t>(GridSlotCount(boardSize)), CellByte{0});
  gridRows_.resize(static_cast<std::size_t>(RowCount(boardSize)));
  for (std::int32_t row = 0; row < RowCount(boardSize); ++row) {
    const std::int32_t slot = GridSlot(boardSize, {0, row});
    gridRows_[row] = {.slotOfColumn0 = slot, .slotToIndex = CellIndex(boardSize, {0, row}) - slot};
  }
  // A walk waits at most once for each cell it opens.
  waiting_.resize(static_cast<std::size_t>(CellCount(boardSize)));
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

inline SOTOMIN_ALWAYS_INLINE Rules::Opened Rules::StartOpenCell(Cell cell, CellByte& byte) {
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

inline SOTOMIN_ALWAYS_INLINE Rules::Opened Rules::StartTryOpen(Cell cell, CellByte& byte) {
  if (state_.firstMove) [[unlikely]] {
    PrepareBoard(state_, view_, cell);
  }
  if ((byte & FlagBit) != 0) {
    return Opened::Nothing;
  }
  return StartOpenCell(cell, byte);
}

// Walks the neighbours of `centre`, opening the covered ones, and runs every flood that this
// starts: the walk waits for each flood to end before it goes on.
//
// The walk steps over the grid copy of the board, where every neighbour lies at a fixed step and
// the margin stops it at the edges; each cell it opens is opened on the board and copied back.
void Rules::RunWalk(Cell centre, bool paintCentre) {
  InHand hand = TakeInHand();
  Walk walk = {.slot = GridSlot(state_.boardSize, centre), .row = centre.row};
  for (;;) {
    const Visited visited = VisitNeighbours(hand, walk);
    if (visited == Visited::AFloodBegan) {
      continue;
    }
    if (visited == Visited::WindowClosed) [[unlikely]] {
      return;
    }
    // Every cell a flood reaches is painted when its own flood is done; the centre of a chord
    // is not opened by it.
    const bool inAFlood = hand.depth > 0;
    if (inAFlood || paintCentre) {
      view_.PaintCell(CellOf(hand, walk));
    }
    if (!inAFlood) {
      return;
    }
    walk = hand.waiting[--hand.depth];
  }
}

// Fits the grid to the side and copies the board onto it. Nothing of what the walk then holds
// moves while it runs: the view only paints, and the rules are not entered again meanwhile.
Rules::InHand Rules::TakeInHand() {
  FitToSide();
  CopyToGrid();
  return {.grid = grid_.data(),
          .cells = state_.cells.data(),
          .rows = gridRows_.data(),
          .width = GridWidth(state_.boardSize),
          .waiting = waiting_.data()};
}

// Visits the neighbours of the walk's centre from its next place on. A neighbour is tested only
// when the walk comes to it, after the earlier neighbours' floods: a cell one of them opened is
// not visited again. At a blank neighbour the walk waits, and `walk` becomes its flood's.
inline SOTOMIN_ALWAYS_INLINE Rules::Visited Rules::VisitNeighbours(InHand& hand, Walk& walk) {
  Visited visited = Visited::AllOfThem;
  const CellByte* const grid = hand.grid;
  const std::int32_t width = hand.width;
  // Opens the neighbour at `place` if it is covered; true when the visit stops there.
  const auto stopsAt = [&](std::size_t place) SOTOMIN_ALWAYS_INLINE {
    const GridStep step = NeighbourSteps[place];
    const Walk neighbour = {.slot = walk.slot + step.row * width + step.column,
                            .row = walk.row + step.row};
    if ((grid[neighbour.slot] & CoveredBit) == 0) {
      return false;
    }
    const Opened opened = TryOpenOnGrid(hand, neighbour);
    if (opened == Opened::Nothing) {
      return false;
    }
    if (opened == Opened::WindowClosed) [[unlikely]] {
      visited = Visited::WindowClosed;
      return true;
    }
    walk.nextPlace = static_cast<std::int32_t>(place + 1);
    WaitForFlood(hand, walk);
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

// Opens a covered cell that a walk came to, as an open request does, on the board and on its grid
// copy.
inline SOTOMIN_ALWAYS_INLINE Rules::Opened Rules::TryOpenOnGrid(const InHand& hand,
                                                                const Walk& at) {
  if (state_.firstMove) [[unlikely]] {
    // Only a walk that begins before the first open finds the board unprepared, and only once;
    // preparing it changes every cell of it.
    PrepareBoard(state_, view_, CellOf(hand, at));
    CopyToGrid();
  }
  CellByte& byte = hand.cells[at.slot + hand.rows[at.row].slotToIndex];
  const Opened opened = StartTryOpen(CellOf(hand, at), byte);
  // The board went with the window otherwise: nothing of it may be read again.
  if (opened != Opened::WindowClosed) {
    hand.grid[at.slot] = byte;
  }
  return opened;
}

// A walk waits at most once for each cell it opens, which FitToSide leaves room for.
inline SOTOMIN_ALWAYS_INLINE void Rules::WaitForFlood(InHand& hand, const Walk& walk) {
  hand.waiting[hand.depth++] = walk;
}

inline SOTOMIN_ALWAYS_INLINE Cell Rules::CellOf(const InHand& hand, const Walk& at) {
  return {at.slot - hand.rows[at.row].slotOfColumn0, at.row};
}

WindowAfterBox Rules::Lose() {
  state_.gameOver = true;
  view_.Repaint();
  return view_.ShowMessage("Кирдык", "Облом...", MessageKind::Error);
}

}  // namespace sotomin
