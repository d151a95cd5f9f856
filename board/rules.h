#pragma once

#include "board/cell.h"
#include "board/game_state.h"
#include "board/game_view.h"

namespace sotomin {

// The rules of a game in progress. Every change is reported to the view at once, in a fixed order.
class Rules {
 public:
  Rules(GameState& state, GameView& view) : state_(state), view_(view) {}

  void TryOpen(Cell cell);
  void OpenCell(Cell cell);
  void OpenNeighbours(Cell cell);
  void Chord(Cell cell);
  void ToggleFlag(Cell cell);  // only for a covered cell
  void CheckWin();

 private:
  GameState& state_;
  GameView& view_;
};

}  // namespace sotomin
