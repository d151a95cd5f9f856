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
  // A walk around a centre cell, which it holds by the cell's slot on the grid copy of the board
  // and its row: waiting for the flood of one of the centre's neighbours, or going on with the
  // next of them.
  struct Walk {
    std::int32_t slot = 0;
    std::int32_t row = 0;
    std::int32_t nextPlace = 0;  // in the visiting order, of the first neighbour not visited yet
  };

  // A row of the board on the grid: the slot of its column 0, and the distance from its cells'
  // slots to their indices in the cell block.
  struct GridRow {
    std::int32_t slotOfColumn0 = 0;
    std::int32_t slotToIndex = 0;
  };

  // What a walk holds in hand while it runs: the grid, the cell block, and the walks waiting.
  struct InHand {
    CellByte* grid = nullptr;
    CellByte* cells = nullptr;
    const GridRow* rows = nullptr;
    std::int32_t width = 0;   // of the grid
    Walk* waiting = nullptr;  // as waiting_
    std::size_t depth = 0;    // how many walks wait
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
  InHand TakeInHand();
  Visited VisitNeighbours(InHand& hand, Walk& walk);
  Opened TryOpenOnGrid(const InHand& hand, const Walk& at);
  static void WaitForFlood(InHand& hand, const Walk& walk);
  static Cell CellOf(const InHand& hand, const Walk& at);
  WindowAfterBox Lose();

  GameState& state_;
  GameView& view_;
  // The board on its grid (see GridSlot) while a walk runs. The slots outside the board stay
  // empty, so the grid is only cleared when the side changes.
  std::vector<CellByte> grid_;
  std::int32_t gridBoardSize_ = 0;
  std::vector<GridRow> gridRows_;
  // The walks waiting for the flood of one of their neighbours: floods nest as deep as the board
  // is large, so they wait here rather than on the call stack.
  std::vector<Walk> waiting_;
};

}  // namespace sotomin
