#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/cell.h"
#include "board/game_state.h"
#include "board/game_view.h"
#include "board/geometry.h"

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
  // A neighbour walk under way: a flood from a blank cell or the walk of a chord. Floods nest as
  // deep as the board is large, so they live here rather than on the call stack.
  struct PendingWalk {
    Cell centre;
    EdgeSet edges;
    std::uint8_t nextDirection = 0;
    bool paintCentre = false;  // a flooded blank cell is painted once its whole flood is done
  };

  void StartTryOpen(Cell cell);
  void StartOpenCell(Cell cell);
  void StartWalk(Cell centre, bool paintCentre);
  void FinishWalksAbove(std::size_t depth);
  void Lose();

  GameState& state_;
  GameView& view_;
  std::vector<PendingWalk> walks_;  // kept between floods so that a flood reuses its storage
};

}  // namespace sotomin
