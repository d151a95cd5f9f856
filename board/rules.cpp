#include "board/rules.h"

#include <algorithm>
#include <cstddef>
#include <string>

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
  view_.ShowMessage("ПОБЕДА!", "Поздравляем.", MessageKind::Plain);
}

void Rules::CopyToGrid() {
  const std::int32_t boardSize = state_.boardSize;
  if (gridBoardSize_ != boardSize) {
    grid_.assign(static_cast<std::size_t>(GridSlotCount(boardSize)), CellByte{0});
    gridBoardSize_ = boardSize;
  }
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
    Lose();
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
  const std::int32_t width = GridWidth(boardSize);
  CopyToGrid();
  // Neither block moves while the walk runs: the view only paints.
  CellByte* const bytes = state_.cells.data();
  CellByte* const grid = grid_.data();
  const std::size_t depthBefore = waitingDepth_;
  std::size_t depth = depthBefore;
  std::int32_t gridColumn = centre.column + RowShift(boardSize, centre.row);
  std::int32_t row = centre.row;
  std::int32_t slot = GridSlot(boardSize, centre);
  DirectionSet left = AllDirections;
  for (;;) {
    bool descended = false;
    // A neighbour is tested only when the walk comes to it, after the earlier neighbours'
    // floods: a cell one of them opened is not visited again. Unrolled, each place has a test
    // of its own, which the processor predicts on its own.
#pragma GCC unroll 6
    for (std::size_t place = 0; place < VisitOrder.size(); ++place) {
      if (!HasPlace(left, place)) {
        continue;
      }
      left &= static_cast<DirectionSet>(~(1u << place));
      const GridStep step = NeighbourGridSteps[place];
      const std::int32_t nextSlot = slot + step.row * width + step.column;
      if ((grid[nextSlot] & CoveredBit) == 0) {
        continue;
      }
      const std::int32_t nextColumn = gridColumn + step.column;
      const std::int32_t nextRow = row + step.row;
      const Cell next = {nextColumn - RowShift(boardSize, nextRow), nextRow};
      CellByte& byte = bytes[CellIndex(boardSize, next)];
      if (state_.firstMove) [[unlikely]] {
        // Preparing the board changes every cell of it.
        PrepareBoard(state_, view_, next);
        CopyToGrid();
      }
      const Opened opened = StartTryOpen(next, byte);
      grid[nextSlot] = byte;
      if (opened == Opened::Blank) {
        if (depth == waiting_.size()) {
          waiting_.resize(2 * depth + 64);
        }
        waiting_[depth++] = {gridColumn, row, slot, left, paintCentre};
        waitingDepth_ = depth;
        gridColumn = nextColumn;
        row = nextRow;
        slot = nextSlot;
        left = AllDirections;
        paintCentre = true;
        descended = true;
        break;
      }
    }
    if (descended) {
      continue;
    }
    if (paintCentre) {
      view_.PaintCell({gridColumn - RowShift(boardSize, row), row});
    }
    if (depth == depthBefore) {
      return;
    }
    const Walk& resumed = waiting_[--depth];
    waitingDepth_ = depth;
    gridColumn = resumed.gridColumn;
    row = resumed.row;
    slot = resumed.slot;
    left = resumed.directionsLeft;
    paintCentre = resumed.paintCentre;
  }
}

void Rules::Lose() {
  state_.gameOver = true;
  view_.Repaint();
  view_.ShowMessage("Кирдык", "Облом...", MessageKind::Error);
}

}  // namespace sotomin
