#pragma once

#include <cstdint>
#include <optional>

#include "board/cell.h"
#include "board/game_state.h"

namespace sotomin {

// The cell under a client pixel: the inverse of the painting geometry. Empty off the board.
std::optional<Cell> HitTest(const GameState& state, std::int32_t x, std::int32_t y);

}  // namespace sotomin
