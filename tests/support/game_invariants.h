#pragma once

#include <optional>
#include <string>

#include "board/game_state.h"

namespace sotomin::testing {

// What must hold of a game after any action, and while any message box is up: the byte values
// the stage allows, the counters, gameOver, and every neighbour count, checked against a reading
// of the board's shape of its own. Empty when all holds; else what is broken.
std::optional<std::string> BrokenInvariant(const GameState& state);

}  // namespace sotomin::testing
