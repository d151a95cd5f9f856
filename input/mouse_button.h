#pragma once

#include <cstdint>

namespace sotomin {

// The mouse buttons, from the widget layer's events to the board's button protocol.
enum class MouseButton : std::uint8_t { Left, Right, Middle };

}  // namespace sotomin
