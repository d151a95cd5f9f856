#pragma once

#include <cstdint>

namespace sotomin {

// One byte per cell. The low three bits hold the neighbour-mine count (0..6) or MineCode;
// bit 3 says the cell is still covered, bit 4 that the player flagged it. Bits 5..7 stay 0.
using CellByte = std::uint8_t;

inline constexpr CellByte ContentMask = 0x07;
inline constexpr CellByte MineCode = 0x07;
inline constexpr CellByte CoveredBit = 0x08;
inline constexpr CellByte FlagBit = 0x10;

// A cell address: column 0 is the leftmost cell of its row, row 0 the top row.
struct Cell {
  std::int32_t column = 0;
  std::int32_t row = 0;

  friend bool operator==(const Cell&, const Cell&) = default;
};

}  // namespace sotomin
