#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "board/cell.h"
#include "board/game_state.h"
#include "view/screen_geometry.h"

// The cell under every pixel of the client area of every board of sides 2 to 30, and a margin
// around it where releases land too, as one line per side: the side, the pixels on the board and
// a hash of every pixel's answer. Built natively and for the web, so that the two can be compared:
// the hit test works in long double, which is 80 bits wide on x86 and a 128-bit software type in
// WebAssembly.
//
// Usage: hit_table              the table
//        hit_table <side>       every pixel of one side: x y column row (-1 -1 off the board)
namespace {

using sotomin::BoardWindow;
using sotomin::Cell;
using sotomin::GameState;

constexpr std::int32_t FirstSide = 2;
constexpr std::int32_t LastSide = 30;
constexpr std::int32_t Margin = 16;
// The corner controls of the main window's design.
constexpr sotomin::CornerControls Corners{.panelWidth = 64, .panelHeight = 32, .buttonWidth = 64};

void SetUpBoard(GameState& state, std::int32_t side) {
  const BoardWindow window = sotomin::BoardWindowFor(side, Corners);
  state.halfWidth = sotomin::HalfWidth;
  state.cellSize = sotomin::CellSize;
  state.boardSize = side;
  state.originX = window.originX;
  state.originY = window.originY;
}

// Visits every pixel of the window's client area and the margin around it, row by row.
template <typename Visit>
void ForEachPixel(std::int32_t side, Visit visit) {
  GameState state;
  SetUpBoard(state, side);
  const BoardWindow window = sotomin::BoardWindowFor(side, Corners);
  // The classic frame: 6 pixels across, 44 down with the menu bar.
  const std::int32_t width = window.width - 6;
  const std::int32_t height = window.height - 44;
  for (std::int32_t y = -Margin; y < height + Margin; ++y) {
    for (std::int32_t x = -Margin; x < width + Margin; ++x) {
      visit(x, y, sotomin::HitTest(state, x, y));
    }
  }
}

std::uint64_t Mix(std::uint64_t hash, std::int32_t value) {
  for (int byte = 0; byte < 4; ++byte) {
    hash ^= (static_cast<std::uint32_t>(value) >> (8 * byte)) & 0xFFu;
    hash *= 0x100000001B3u;  // FNV-1a
  }
  return hash;
}

void PrintTable() {
  for (std::int32_t side = FirstSide; side <= LastSide; ++side) {
    std::uint64_t hash = 0xCBF29CE484222325u;
    std::int64_t onBoard = 0;
    ForEachPixel(side, [&](std::int32_t, std::int32_t, std::optional<Cell> cell) {
      onBoard += cell.has_value() ? 1 : 0;
      hash = Mix(Mix(hash, cell ? cell->column : -1), cell ? cell->row : -1);
    });
    std::printf("%d %lld %016llx\n", side, static_cast<long long>(onBoard),
                static_cast<unsigned long long>(hash));
  }
}

void PrintSide(std::int32_t side) {
  ForEachPixel(side, [](std::int32_t x, std::int32_t y, std::optional<Cell> cell) {
    std::printf("%d %d %d %d\n", x, y, cell ? cell->column : -1, cell ? cell->row : -1);
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const int side = std::atoi(argv[1]);
    if (side < FirstSide || side > LastSide) {
      std::fprintf(stderr, "usage: %s [side from %d to %d]\n", argv[0], FirstSide, LastSide);
      return 2;
    }
    PrintSide(side);
    return 0;
  }
  PrintTable();
  return 0;
}
