/*
 * Turns a broken rule into an abort: the checks test a game state, a message box's text or a
 * painted extent, and a failure ends in Fail, which prints its reason to stderr first.
 */
#include "tests/fuzz/game_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "board/cell.h"
#include "board/cell_store.h"
#include "tests/support/game_invariants.h"

namespace sotomin {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

void Check(bool holds, const char* what) {
  if (!holds) {
    Fail(what);
  }
}

void CheckBoard(const GameState& state) {
  if (const std::optional<std::string> broken = testing::BrokenInvariant(state)) {
    Fail(broken->c_str());
  }
}

void CheckOutcome(const GameState& state, const std::string& boxText) {
  const CellStore& cells = state.cells;
  const auto count = [&](auto predicate) {
    return std::count_if(cells.data(), cells.data() + cells.size(), predicate);
  };
  // Compares the whole byte, so a mine still under its covered bit does not count as open.
  const auto openedMines = count([](CellByte byte) { return byte == MineCode; });
  const auto coveredSafe = count(
      [](CellByte byte) { return (byte & CoveredBit) != 0 && (byte & ContentMask) != MineCode; });
  // A box with any other text passes unchecked.
  if (boxText == "Кирдык") {
    Check(openedMines > 0, "loss announced with no mine open");
  }
  if (boxText == "ПОБЕДА!") {
    Check(openedMines == 0 && coveredSafe == 0, "win announced on a board not cleared");
  }
}

void CheckPainting(const RecordingCanvas::Extent& painted, std::int32_t clientWidth,
                   std::int32_t clientHeight) {
  // An empty extent passes before its corners are read. The upper bounds are strict: at width 100,
  // max.x may be 99 but not 100.
  Check(painted.empty || (painted.min.x >= 0 && painted.max.x < clientWidth && painted.min.y >= 0 &&
                          painted.max.y < clientHeight),
        "painted outside the client area");
}

}  // namespace sotomin
