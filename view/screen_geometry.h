#pragma once

#include <cstdint>
#include <optional>

#include "board/cell.h"
#include "board/game_state.h"
#include "canvas/canvas.h"

// Where the board lies in the main window, and its inverse, the cell under a pixel. A cell is a
// hexagon standing on a vertex, cellSize pixels from its centre to each vertex; positions are in
// cell units from the board origin, the top vertex of cell (0, 0).
namespace sotomin {

// Half a cell's width in cell units: the float nearest sqrt(3)/2.
inline constexpr float HalfWidth = 0.8660254f;
inline constexpr std::int32_t CellSize = 12;

// The top vertex of a cell, in cell units from the board origin.
double CellX(const GameState& state, Cell cell);
double CellY(Cell cell);

// The client pixel at the centre of a cell's hexagon, where a click on the cell surely lands.
Point CellCentre(const GameState& state, Cell cell);

// The main window around a board of side n, with the mines-left panel and the Start button in the
// two upper corners that the hexagon leaves free, and the board touching the panel's right and
// bottom edges.
struct BoardWindow {
  std::int32_t width = 0;  // the outer size
  std::int32_t height = 0;
  float originX = 0.0f;  // the client pixel of the board origin
  float originY = 0.0f;
};

struct CornerControls {
  std::int32_t panelWidth = 0;
  std::int32_t panelHeight = 0;
  std::int32_t buttonWidth = 0;
};

BoardWindow BoardWindowFor(std::int32_t boardSize, CornerControls controls);

// The largest board side, from MinBoardSize to MaxBoardSize, whose window's outer size fits in
// the given one; MinBoardSize when none does.
std::int32_t LargestBoardFitting(std::int32_t width, std::int32_t height, CornerControls controls);

// The cell under a client pixel. Empty off the board.
std::optional<Cell> HitTest(const GameState& state, std::int32_t x, std::int32_t y);

}  // namespace sotomin
