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
  // A walk around a centre cell, which it holds by the cell's place on the grid copy of the board:
  // waiting for the flood of one of the centre's neighbours, or going on with the next of them.
  struct Walk {
    std::int32_t gridColumn = 0;
    std::int32_t row = 0;
    std::int32_t slot = 0;       // on the grid
    std::int32_t nextPlace = 0;  // in the visiting order, of the first neighbour not visited yet
  };

  // The grid copy of the board and the cell block as a walk holds them in hand while it runs.
  struct WalkGrid {
    CellByte* grid = nullptr;
    CellByte* cells = nullptr;
    const std::int32_t* rowStarts = nullptr;  // as gridRowStarts_
    SlotSteps slotSteps{};                    // to the neighbours on the grid, in visiting order
    std::int32_t boardSize = 0;
  };

  // What opening a cell did: a blank cell starts a flood, which the caller runs; a mine's box may
  // have outlived the window, whose board the caller must not touch then.
  enum class Opened { Nothing, Blank, WindowClosed };

  // How a walk's visit of its centre's neighbours ended.
  enum class Visited { AllOfThem, AFloodBegan, WindowClosed };

  Opened StartTryOpen(Cell cell, CellByte& byte);
  Opened StartOpenCell(Cell cell, CellByte& byte);
  void FitToSide();
  void CopyToGrid();
  void RunWalk(Cell centre, bool paintCentre);
  WalkGrid GridInHand();
  Visited VisitNeighbours(const WalkGrid& on, Walk& walk);
  static Walk NeighbourOf(const WalkGrid& on, const Walk& walk, std::size_t place);
  Opened TryOpenOnGrid(const WalkGrid& on, const Walk& at);
  void WaitForFlood(const Walk& walk);
  static Cell CellOf(const WalkGrid& on, const Walk& at);
  WindowAfterBox Lose();

  GameState& state_;
  GameView& view_;
  // The board on its grid (see GridSlot) while a walk runs. The slots outside the board stay
  // empty, so the grid is only cleared when the side changes.
  std::vector<CellByte> grid_;
  std::int32_t gridBoardSize_ = 0;
  // By row, the index in the cell block of the cell in grid column 0 (which may lie outside).
  std::vector<std::int32_t> gridRowStarts_;
  // The walks waiting for the flood of one of their neighbours, the first waitingDepth_ of them.
  // Floods nest as deep as the board is large, so they wait here rather than on the call stack;
  // the storage is kept between floods.
  std::vector<Walk> waiting_;
  std::size_t waitingDepth_ = 0;
};

}  // namespace sotomin
