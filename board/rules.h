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
  // A neighbour walk under way: a flood from a blank cell or the walk of a chord.
  struct Walk {
    Cell centre;
    std::int32_t index = 0;           // the centre's place in the cell block
    DirectionSet directionsLeft = 0;  // the neighbours not visited yet
    bool paintCentre = false;  // a flooded blank cell is painted once its whole flood is done
  };

  // What opening a cell did: a blank cell starts a flood, which the caller runs.
  enum class Opened { Nothing, Blank };

  void FitShape();
  Opened StartTryOpen(Cell cell, std::int32_t index);
  Opened StartOpenCell(Cell cell, std::int32_t index);
  void RunWalk(Cell centre, std::int32_t index, bool paintCentre);
  void Lose();

  GameState& state_;
  GameView& view_;
  BoardShape shape_;  // of the board in state_, refitted when its side changes
  // The walks waiting for the flood of one of their neighbours. Floods nest as deep as the
  // board is large, so they wait here rather than on the call stack; the storage is kept
  // between floods.
  std::vector<Walk> waiting_;
};

}  // namespace sotomin
