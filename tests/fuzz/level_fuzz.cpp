// The custom-size dialog's two texts with arbitrary bytes: the number conversion against a second,
// independent reading of its grammar, and ReadLevel against the level rules.
//
// Input: byte 0 holds the four level check marks (bits 0..3: Easy, Medium, Hard, Custom), byte 1
// the length of the size text; the rest is the size text followed by the mine-count text.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "board/level.h"

namespace sotomin {
namespace {

// The whole of `digits` as one number of type T, or nothing: std::from_chars takes no leading
// spaces, no '+', no base prefix, and reports values out of range.
template <typename T>
std::optional<T> WholeNumber(std::string_view digits, int base) {
  T value{};
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
  if (error != std::errc{} || stop != end) {
    return std::nullopt;
  }
  return value;
}

// Leading spaces, then hexadecimal after $, x, X, 0x or 0X (32 bits read as signed), or an
// optional sign and decimal digits in the signed 32-bit range.
std::optional<std::int32_t> ReadNumber(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    return std::nullopt;
  }
  text.remove_prefix(start);
  for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
    if (text.starts_with(prefix)) {
      const std::optional<std::uint32_t> bits =
          WholeNumber<std::uint32_t>(text.substr(prefix.size()), 16);
      if (!bits) {
        return std::nullopt;
      }
      return static_cast<std::int32_t>(*bits);
    }
  }
  // from_chars reads a '-' of its own, so a '+' must be followed by a digit.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) {
      return std::nullopt;
    }
  }
  return WholeNumber<std::int32_t>(text, 10);
}

std::string Printable(std::string_view text) {
  std::string shown = "\"";
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      shown += escape;
    }
  }
  return shown + "\"";
}

[[noreturn]] void Fail(const char* what, std::string_view sizeText, std::string_view minesText,
                       const LevelSettings& level) {
  std::fprintf(stderr, "%s\n  size text %s, mine-count text %s\n  read: %d, %d (%s, %s)\n", what,
               Printable(sizeText).c_str(), Printable(minesText).c_str(), level.boardSize,
               level.numMines, Printable(level.sizeText).c_str(),
               Printable(level.numMinesText).c_str());
  std::abort();
}

void CheckConversion(std::string_view text) {
  const std::optional<std::int32_t> expected = ReadNumber(text);
  // Two fallbacks tell a text that reads as one of them from one that is no number.
  for (std::int32_t fallback : {0, 1}) {
    const std::int32_t read = StrToIntDef(text, fallback);
    if (read != expected.value_or(fallback)) {
      std::fprintf(stderr, "StrToIntDef(%s, %d) = %d, the grammar gives %s\n",
                   Printable(text).c_str(), fallback, read,
                   expected ? std::to_string(*expected).c_str() : "no number");
      std::abort();
    }
  }
}

std::int64_t CellsOfSide(std::int64_t side) {
  return 3 * side * side - 3 * side + 1;
}

// The board the rules give: the last checked preset, else the custom texts, then the clamps.
std::pair<std::int64_t, std::int64_t> RuledBoard(LevelChecks checks, std::string_view sizeText,
                                                 std::string_view minesText) {
  if (checks.hard) {
    return {13, 99};
  }
  if (checks.medium) {
    return {10, 43};
  }
  if (checks.easy) {
    return {5, 10};
  }
  std::int64_t side = 0;
  std::int64_t mines = 0;
  if (checks.custom) {
    side = ReadNumber(sizeText).value_or(0);
    mines = ReadNumber(minesText).value_or(0);
  }
  side = std::clamp<std::int64_t>(side, 2, MaxBoardSize);
  mines = std::max<std::int64_t>(mines, 1);
  if (CellsOfSide(side) / mines < 2) {
    mines = CellsOfSide(side) / 2;
  }
  return {side, mines};
}

void CheckLevel(LevelChecks checks, std::string_view sizeText, std::string_view minesText) {
  const LevelSettings level = ReadLevel(checks, sizeText, minesText, MaxBoardSize);
  if (level.boardSize < 2 || level.boardSize > MaxBoardSize) {
    Fail("board side outside its clamps", sizeText, minesText, level);
  }
  if (level.numMines < 1 || CellsOfSide(level.boardSize) / level.numMines < 2) {
    Fail("mine count outside its clamps", sizeText, minesText, level);
  }
  if (level.sizeText != std::to_string(level.boardSize) ||
      level.numMinesText != std::to_string(level.numMines)) {
    Fail("texts written back are not the values in force", sizeText, minesText, level);
  }
  const auto [side, mines] = RuledBoard(checks, sizeText, minesText);
  if (level.boardSize != side || level.numMines != mines) {
    Fail("board differs from the level rules", sizeText, minesText, level);
  }
}

}  // namespace
}  // namespace sotomin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sotomin;
  if (size < 2) {
    return 0;
  }
  const LevelChecks checks{.easy = (data[0] & 1) != 0,
                           .medium = (data[0] & 2) != 0,
                           .hard = (data[0] & 4) != 0,
                           .custom = (data[0] & 8) != 0};
  const std::string_view texts(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::size_t split = std::min<std::size_t>(data[1], texts.size());
  const std::string_view sizeText = texts.substr(0, split);
  const std::string_view minesText = texts.substr(split);
  CheckConversion(sizeText);
  CheckConversion(minesText);
  CheckLevel(checks, sizeText, minesText);
  return 0;
}
