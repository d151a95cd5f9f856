#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sotomin {

// The board sides the engine takes: smaller sides are raised to 2, larger ones lowered to 100.
inline constexpr std::int32_t MinBoardSize = 2;
inline constexpr std::int32_t MaxBoardSize = 100;

// The check marks of the four level menu items, as the menu shows them.
struct LevelChecks {
  bool easy = false;
  bool medium = false;
  bool hard = false;
  bool custom = false;
};

struct LevelSettings {
  std::int32_t boardSize = 0;
  std::int32_t numMines = 0;
  std::string sizeText;      // written back into the custom dialog's size edit
  std::string numMinesText;  // written back into its mine-count edit
};

// The board in force for the checked level; for Custom the two dialog texts are parsed and
// clamped, the side to at most `maxCustomSize` (the largest that the screen shows whole, from 2 to
// MaxBoardSize). The texts of the result are the values in force as plain decimal.
LevelSettings ReadLevel(LevelChecks checks, std::string_view sizeText,
                        std::string_view numMinesText, std::int32_t maxCustomSize);

// Decimal with an optional sign, or hexadecimal after $, x, X, 0x or 0X, with leading spaces
// skipped; anything else, or a value outside 32 bits, gives `fallback`.
std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback);

}  // namespace sotomin
