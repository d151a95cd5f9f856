#pragma once

#include <array>

#include "board/cell.h"
#include "board/game_state.h"
#include "canvas/canvas.h"

namespace sotomin {

// Fill colours: 0..6 for an opened cell with that count, 7 for a mine, 8 for a covered cell.
using ColorTable = std::array<TColor, 9>;
ColorTable DefaultColors();

void PaintCell(Canvas& canvas, const GameState& state, const ColorTable& colors, Cell cell);
// Every cell in store order.
void PaintBoard(Canvas& canvas, const GameState& state, const ColorTable& colors);

}  // namespace sotomin
