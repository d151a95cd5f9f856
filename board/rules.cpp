#include "board/rules.h"

#include <string>

#include "board/mines.h"

namespace sotomin {

// Each public operation starts its work and then finishes the neighbour walks that it left
// pending. Only the walks above the depth found on entry are its own.

void Rules::TryOpen(Cell cell) {
  const std::size_t depth = walks_.size();
  StartTryOpen(cell);
  FinishWalksAbove(depth);
}

void Rules::OpenCell(Cell cell) {
  const std::size_t depth = walks_.size();
  StartOpenCell(cell);
  FinishWalksAbove(depth);
}

void Rules::OpenNeighbours(Cell cell) {
  const std::size_t depth = walks_.size();
  StartWalk(cell, false);
  FinishWalksAbove(depth);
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

void Rules::StartTryOpen(Cell cell) {
  if (state_.firstMove) {
    PrepareBoard(state_, view_, cell);
  }
  if (!state_.IsFlagged(cell)) {
    StartOpenCell(cell);
  }
}

void Rules::StartOpenCell(Cell cell) {
  CellByte& byte = state_.At(cell);
  if ((byte & CoveredBit) != 0) {
    --state_.cellsLeft;
  }
  byte &= ContentMask;
  if (byte == 0) {
    // The cell is painted when its flood is done. It is already open, so the flood never
    // comes back to it.
    StartWalk(cell, true);
    return;
  }
  if (byte == MineCode) {
    Lose();
  }
  view_.PaintCell(cell);
}

void Rules::StartWalk(Cell centre, bool paintCentre) {
  walks_.push_back({centre, EdgeFlags(state_.boardSize, centre), 0, paintCentre});
}

void Rules::FinishWalksAbove(std::size_t depth) {
  while (walks_.size() > depth) {
    PendingWalk& walk = walks_.back();
    if (walk.nextDirection == VisitOrder.size()) {
      const Cell centre = walk.centre;
      const bool paintCentre = walk.paintCentre;
      walks_.pop_back();
      if (paintCentre) {
        view_.PaintCell(centre);
      }
      continue;
    }
    const Direction direction = VisitOrder[walk.nextDirection++];
    if (!walk.edges.Has(direction)) {
      continue;
    }
    // Tested only now, after the earlier neighbours' floods: a cell one of them opened is
    // not visited again.
    const Cell neighbour = Neighbour(state_.boardSize, walk.centre, direction);
    if (state_.IsCovered(neighbour)) {
      StartTryOpen(neighbour);  // may push a walk and so move `walk`
    }
  }
}

void Rules::Lose() {
  state_.gameOver = true;
  view_.Repaint();
  view_.ShowMessage("Кирдык", "Облом...", MessageKind::Error);
}

}  // namespace sotomin
