#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/custom.h"
#include "app/main.h"
#include "board/cell.h"
#include "board/random.h"
#include "ui/widgets.h"

namespace sotomin::testing {

// What the player sees of a game and what its rules go on from: a new game that the heap refuses
// must leave all of it exactly as it was.
struct GameSnapshot {
  float halfWidth, originX, originY;
  std::int32_t cellSize, boardSize, numMines, cellsLeft, minesLeft;
  bool firstMove, gameOver, leftDown, rightDown;
  std::int32_t nextRandom;  // what the generator would draw next
  std::vector<CellByte> cells;
  std::int32_t width, height;
  ui::Rect startBounds, minesLeftBounds;
  std::string minesLeftCaption, sizeText, numMinesText;
  std::vector<bool> levelMarks;

  friend bool operator==(const GameSnapshot&, const GameSnapshot&) = default;
};

inline GameSnapshot TakeSnapshot(TfmMain& window) {
  const GameState& s = window.state;
  RandomGenerator generator = window.generator;
  return {s.halfWidth,
          s.originX,
          s.originY,
          s.cellSize,
          s.boardSize,
          s.numMines,
          s.cellsLeft,
          s.minesLeft,
          s.firstMove,
          s.gameOver,
          s.leftDown,
          s.rightDown,
          generator.NextRandom(),
          {s.cells.data(), s.cells.data() + s.cells.size()},
          window.Form().Width(),
          window.Form().Height(),
          window.btStart.Bounds(),
          window.pnMinesLeft.Bounds(),
          window.pnMinesLeft.Caption(),
          fmCustom->edSize.Text(),
          fmCustom->edNumMines.Text(),
          {window.mmiEasy.Checked(), window.mmiMedium.Checked(), window.mmiHard.Checked(),
           window.mmiCustom.Checked()}};
}

}  // namespace sotomin::testing
