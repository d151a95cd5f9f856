#pragma once

#include <cstdint>

#include "board/game_state.h"
#include "board/rules.h"
#include "input/mouse_button.h"

namespace sotomin {

// A press only records which button is held; a release on a cell acts on it: open, flag, or a
// chord when the other button's held flag is set. Releases off the board or after the end are
// dropped.
void PointerDown(GameState& state, MouseButton button);
void PointerUp(GameState& state, Rules& rules, MouseButton button, std::int32_t x, std::int32_t y);

}  // namespace sotomin
