#include "board/level.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "board/geometry.h"

namespace sotomin {

namespace {

std::optional<std::uint32_t> HexDigitValue(char digit) {
  if (digit >= '0' && digit <= '9') {
    return digit - '0';
  }
  if (digit >= 'a' && digit <= 'f') {
    return digit - 'a' + 10;
  }
  if (digit >= 'A' && digit <= 'F') {
    return digit - 'A' + 10;
  }
  return std::nullopt;
}

// Up to 32 bits of hexadecimal digits, read as a signed number: eight F digits are -1.
std::optional<std::int32_t> ParseHex(std::string_view digits) {
  if (digits.empty()) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (char digit : digits) {
    const std::optional<std::uint32_t> digitValue = HexDigitValue(digit);
    if (!digitValue) {
      return std::nullopt;
    }
    value = value * 16 + *digitValue;
    if (value > std::numeric_limits<std::uint32_t>::max()) {
      return std::nullopt;
    }
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// An optional sign and decimal digits within the signed 32-bit range.
std::optional<std::int32_t> ParseDecimal(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    text.remove_prefix(1);
  }
  if (text.empty()) {
    return std::nullopt;
  }
  // Accumulated as a magnitude so that -2147483648 fits.
  const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<std::int32_t>::min()}
                                      : std::int64_t{std::numeric_limits<std::int32_t>::max()};
  std::int64_t magnitude = 0;
  for (char digit : text) {
    if (digit < '0' || digit > '9') {
      return std::nullopt;
    }
    magnitude = magnitude * 10 + (digit - '0');
    if (magnitude > limit) {
      return std::nullopt;
    }
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
    return ParseHex(text.substr(1));
  }
  if (text.starts_with("0x") || text.starts_with("0X")) {
    return ParseHex(text.substr(2));
  }
  return ParseDecimal(text);
}

}  // namespace

std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback) {
  return ParseInteger(text).value_or(fallback);
}

LevelSettings ReadLevel(LevelChecks checks, std::string_view sizeText,
                        std::string_view numMinesText, std::int32_t maxCustomSize) {
  LevelSettings level;
  // Every checked item overrides the ones before it, so a preset wins over Custom.
  if (checks.custom) {
    level.boardSize = std::min(StrToIntDef(sizeText, 0), maxCustomSize);
    level.numMines = StrToIntDef(numMinesText, 0);
  }
  if (checks.easy) {
    level.boardSize = 5;
    level.numMines = 10;
  }
  if (checks.medium) {
    level.boardSize = 10;
    level.numMines = 43;
  }
  if (checks.hard) {
    level.boardSize = 13;
    level.numMines = 99;
  }
  if (level.boardSize < MinBoardSize) {
    level.boardSize = MinBoardSize;
  }
  if (level.boardSize > MaxBoardSize) {
    level.boardSize = MaxBoardSize;
  }
  // At least one mine, which also keeps the division below from dividing by zero.
  if (level.numMines < 1) {
    level.numMines = 1;
  }
  // Fewer than half of the cells hold mines, so there is always a safe cell to move a mine to.
  const std::int32_t cellCount = CellCount(level.boardSize);
  if (cellCount / level.numMines < 2) {
    level.numMines = cellCount / 2;
  }
  level.sizeText = std::to_string(level.boardSize);
  level.numMinesText = std::to_string(level.numMines);
  return level;
}

}  // namespace sotomin
