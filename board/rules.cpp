#include "board/rules.h"

#include <bit>
#include <string>

#include "board/mines.h"

namespace sotomin {

void Rules::TryOpen(Cell cell) {
  FitShape();
  const std::int32_t index = shape_.Index(cell);
  if (StartTryOpen(cell, index) == Opened::Blank) {
    RunWalk(cell, index, true);
  }
}

void Rules::OpenCell(Cell cell) {
  FitShape();
  const std::int32_t index = shape_.Index(cell);
  if (StartOpenCell(cell, index) == Opened::Blank) {
    RunWalk(cell, index, true);
  }
}

void Rules::OpenNeighbours(Cell cell) {
  FitShape();
  RunWalk(cell, shape_.Index(cell), false);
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

void Rules::FitShape() {
  if (shape_.boardSize() != state_.boardSize) {
    shape_ = BoardShape(state_.boardSize);
  }
}

Rules::Opened Rules::StartOpenCell(Cell cell, std::int32_t index) {
  CellByte& byte = state_.cells[index];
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

Rules::Opened Rules::StartTryOpen(Cell cell, std::int32_t index) {
  if (state_.firstMove) [[unlikely]] {
    PrepareBoard(state_, view_, cell);
  }
  if ((state_.cells[index] & FlagBit) != 0) {
    return Opened::Nothing;
  }
  return StartOpenCell(cell, index);
}

// Walks the neighbours of `centre`, opening the covered ones, and runs every flood that this
// starts: the walk waits for each flood to end before it goes on. Walks that were already
// waiting when it began belong to the calls that started them.
void Rules::RunWalk(Cell centre, std::int32_t index, bool paintCentre) {
  const std::size_t waitingBefore = waiting_.size();
  DirectionSet left = shape_.Row(centre.row).NeighboursOf(centre.column);
  for (;;) {
    const RowShape& row = shape_.Row(centre.row);
    const CellByte* bytes = state_.cells.data();
    // A neighbour is tested only when the walk comes to it, after the earlier neighbours'
    // floods: a cell one of them opened is not visited again.
    while (left != 0) {
      const auto place = static_cast<std::size_t>(std::countr_zero(left));
      left &= left - 1;
      const std::int32_t neighbourIndex = index + row.indexSteps[place];
      if ((bytes[neighbourIndex] & CoveredBit) == 0) {
        continue;
      }
      const Cell neighbour = row.NeighbourOf(centre.column, place);
      if (StartTryOpen(neighbour, neighbourIndex) == Opened::Blank) {
        waiting_.push_back({centre, index, left, paintCentre});
        centre = neighbour;
        index = neighbourIndex;
        left = shape_.Row(centre.row).NeighboursOf(centre.column);
        paintCentre = true;
      }
      break;
    }
    if (left != 0) {
      continue;
    }
    if (paintCentre) {
      view_.PaintCell(centre);
    }
    if (waiting_.size() == waitingBefore) {
      return;
    }
    const Walk& resumed = waiting_.back();
    centre = resumed.centre;
    index = resumed.index;
    left = resumed.directionsLeft;
    paintCentre = resumed.paintCentre;
    waiting_.pop_back();
  }
}

void Rules::Lose() {
  state_.gameOver = true;
  view_.Repaint();
  view_.ShowMessage("Кирдык", "Облом...", MessageKind::Error);
}

}  // namespace sotomin
