// The cost of painting the board per cell and of one hit test, on Hard and the largest board.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board/game_state.h"
#include "board/game_view.h"
#include "board/geometry.h"
#include "board/mines.h"
#include "board/random.h"
#include "board/rules.h"
#include "canvas/canvas.h"
#include "tests/support/new_game.h"
#include "tests/support/null_game_view.h"
#include "view/painter.h"
#include "view/screen_geometry.h"

namespace sotomin {
namespace {

constexpr float HalfWidth = 0.8660254f;
constexpr std::int32_t CellSize = 12;

// Draws nothing: what is left is the painting's own work and one virtual call per operation.
class CountingCanvas : public Canvas {
 public:
  void SetPenWidth(std::int32_t) override { ++calls; }
  void SetPenColor(TColor) override { ++calls; }
  void SetBrushColor(TColor) override { ++calls; }
  void SetFontColor(TColor) override { ++calls; }
  void Polygon(std::span<const Point>) override { ++calls; }
  void Polyline(std::span<const Point>) override { ++calls; }
  std::int32_t TextWidth(const std::string& text) override {
    ++calls;
    return 6 * static_cast<std::int32_t>(text.size());
  }
  std::int32_t TextHeight(const std::string&) override {
    ++calls;
    return 13;
  }
  void TextOut(std::int32_t, std::int32_t, const std::string&) override { ++calls; }

  std::int64_t calls = 0;
};

// A board half played: half of the safe cells open, every other mine flagged. False when the
// heap refuses the cell block.
bool SetUpGame(GameState& game, std::int32_t boardSize) {
  game.halfWidth = HalfWidth;
  game.cellSize = CellSize;
  testing::ResetForNewGame(game, boardSize, CellCount(boardSize) / 5);
  game.originX = static_cast<float>(boardSize * static_cast<double>(HalfWidth) * CellSize + 66);
  game.originY = 34;
  RandomGenerator random;
  random.SeedRandom(1);
  if (!LayMines(game, random)) {
    return false;
  }
  NullGameView view;
  Rules rules(game, view);
  const std::int32_t safeCells = game.cellsLeft;
  bool flag = true;
  for (std::int32_t row = 0; row < RowCount(boardSize); ++row) {
    for (std::int32_t column = 0; column < RowLength(boardSize, row); ++column) {
      const Cell cell{column, row};
      if (game.IsMine(cell)) {
        if (!game.firstMove && flag) {
          rules.ToggleFlag(cell);
        }
        flag = !flag;
      } else if (game.cellsLeft > safeCells / 2 && (game.firstMove || game.IsCovered(cell))) {
        rules.TryOpen(cell);
      }
    }
  }
  return true;
}

void BM_PaintBoard(benchmark::State& state) {
  const auto boardSize = static_cast<std::int32_t>(state.range(0));
  GameState game;
  if (!SetUpGame(game, boardSize)) {
    state.SkipWithError("the heap refused the cell block");
    return;
  }
  const ColorTable colors = DefaultColors();
  CountingCanvas canvas;
  for (auto _ : state) {
    PaintBoard(canvas, game, colors);
  }
  benchmark::DoNotOptimize(canvas.calls);
  const double cells = CellCount(boardSize);
  state.counters["cells"] = cells;
  state.counters["calls_per_cell"] =
      static_cast<double>(canvas.calls) / (cells * static_cast<double>(state.iterations()));
  state.counters["time_per_cell"] = benchmark::Counter(
      cells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Pixels every few steps over the whole client area of the window that fits the board, most of
// them on the board and the rest in the corners around it.
std::vector<Point> SpreadOfPixels(std::int32_t boardSize) {
  const auto width = static_cast<std::int32_t>(CellSize * HalfWidth * (4 * boardSize - 2) + 132);
  const auto height = static_cast<std::int32_t>((3 * boardSize + 1.5) * CellSize + 36);
  std::vector<Point> pixels;
  for (std::int32_t y = 0; y < height; y += 3) {
    for (std::int32_t x = 0; x < width; x += 5) {
      pixels.push_back({x, y});
    }
  }
  return pixels;
}

void BM_HitTest(benchmark::State& state) {
  const auto boardSize = static_cast<std::int32_t>(state.range(0));
  GameState game;
  if (!SetUpGame(game, boardSize)) {
    state.SkipWithError("the heap refused the cell block");
    return;
  }
  const std::vector<Point> pixels = SpreadOfPixels(boardSize);
  std::size_t next = 0;
  std::int64_t onBoard = 0;
  for (auto _ : state) {
    const Point pixel = pixels[next];
    next = next + 1 == pixels.size() ? 0 : next + 1;
    const std::optional<Cell> cell = HitTest(game, pixel.x, pixel.y);
    benchmark::DoNotOptimize(cell);
    onBoard += cell.has_value();
  }
  state.counters["pixels"] = static_cast<double>(pixels.size());
  state.counters["on_board"] =
      static_cast<double>(onBoard) / static_cast<double>(state.iterations());
}

// Hard, and the largest custom board.
BENCHMARK(BM_PaintBoard)->ArgName("n")->Arg(13)->Arg(100);
BENCHMARK(BM_HitTest)->ArgName("n")->Arg(13)->Arg(100);

}  // namespace
}  // namespace sotomin
