// The engine's costs per cell, each beside the floor of one plain pass over as many bytes, and
// after the table the flood against its goal. The engine's figures mean something from an
// optimised build (scripts/bench.sh makes one); the floor is compiled alike in every build (see
// bench/CMakeLists.txt).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iomanip>
#include <ostream>
#include <string>
#include <vector>

#include "board/game_state.h"
#include "board/game_view.h"
#include "board/geometry.h"
#include "board/mines.h"
#include "board/random.h"
#include "board/rules.h"
#include "tests/support/new_game.h"
#include "tests/support/null_game_view.h"

namespace sotomin {
namespace {

using Clock = std::chrono::steady_clock;

void ReportPerCell(benchmark::State& state, std::int32_t cells, Clock::duration elapsed) {
  const double nanoseconds = std::chrono::duration<double, std::nano>(elapsed).count();
  state.counters["cells"] = cells;
  state.counters["ns_per_cell"] =
      nanoseconds / (static_cast<double>(state.iterations()) * static_cast<double>(cells));
}

// The floor: OR CoveredBit into every byte and sum them.
void PlainPass(std::vector<CellByte>& bytes) {
  std::uint32_t sum = 0;
  for (CellByte& byte : bytes) {
    byte |= CoveredBit;
    sum += byte;
  }
  benchmark::DoNotOptimize(sum);
  benchmark::ClobberMemory();
}

// The plain pass over as many bytes as a board has cells, measured the same way in every row: in
// the same iterations as an operation on that board, so that both see the same machine, over
// bytes that one untimed pass has brought back into the cache after the operation, and repeated
// on a small board until it takes long enough for the clock.
class Floor {
 public:
  explicit Floor(std::int32_t cells)
      : bytes_(cells), repeats_(std::max<std::int32_t>(1, (1 << 16) / cells)) {}

  // Returns the time of this measurement's timed passes.
  Clock::duration Measure() {
    PlainPass(bytes_);
    const Clock::time_point start = Clock::now();
    for (std::int32_t i = 0; i < repeats_; ++i) {
      PlainPass(bytes_);
    }
    const Clock::duration elapsed = Clock::now() - start;
    elapsed_ += elapsed;
    passes_ += repeats_;
    return elapsed;
  }

  double NanosecondsPerCell() const {
    return std::chrono::duration<double, std::nano>(elapsed_).count() /
           (static_cast<double>(passes_) * static_cast<double>(bytes_.size()));
  }

 private:
  std::vector<CellByte> bytes_;
  std::int32_t repeats_;
  Clock::duration elapsed_{};
  std::int64_t passes_ = 0;
};

// The operation's time per cell, the floor's, and how many floors the operation takes.
void ReportAgainstFloor(benchmark::State& state, std::int32_t cells, Clock::duration elapsed,
                        const Floor& floor) {
  ReportPerCell(state, cells, elapsed);
  state.counters["floor_ns_per_cell"] = floor.NanosecondsPerCell();
  state.counters["x_floor"] = state.counters["ns_per_cell"] / floor.NanosecondsPerCell();
}

// The floor alone, as every other row measures it; an iteration is one measurement.
void BM_PlainPass(benchmark::State& state) {
  const auto boardSize = static_cast<std::int32_t>(state.range(0));
  const std::int32_t cells = CellCount(boardSize);
  Floor floor(cells);
  for (auto _ : state) {
    state.SetIterationTime(std::chrono::duration<double>(floor.Measure()).count());
  }
  state.counters["cells"] = cells;
  state.counters["ns_per_cell"] = floor.NanosecondsPerCell();
}

// A new game's mines and the first open's counting and covering.
void BM_LayMinesAndPrepare(benchmark::State& state) {
  const auto boardSize = static_cast<std::int32_t>(state.range(0));
  const auto numMines = static_cast<std::int32_t>(state.range(1));
  GameState game;
  NullGameView view;
  RandomGenerator random;
  std::uint32_t seed = 1;
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    testing::ResetForNewGame(game, boardSize, numMines);
    random.SeedRandom(seed++);
    if (!LayMines(game, random)) {
      state.SkipWithError("the heap refused the cell block");
      return;
    }
    PrepareBoard(game, view, {0, 0});
    benchmark::DoNotOptimize(game.cells.data());
    benchmark::ClobberMemory();
  }
  ReportPerCell(state, CellCount(boardSize), Clock::now() - start);
}

// A first open on a board with one mine: preparing it and flooding every safe cell. Only the
// open is timed, not the new game before it.
void BM_FirstOpenFloodsTheBoard(benchmark::State& state) {
  const auto boardSize = static_cast<std::int32_t>(state.range(0));
  const std::int32_t cells = CellCount(boardSize);
  GameState game;
  NullGameView view;
  Rules rules(game, view);
  if (!game.cells.Resize(cells)) {
    state.SkipWithError("the heap refused the cell block");
    return;
  }
  Clock::duration elapsed{};
  for (auto _ : state) {
    testing::ResetForNewGame(game, boardSize, 1);
    std::fill_n(game.cells.data(), cells, CellByte{0});
    game.cells[cells - 1] = MineCode;
    const Clock::time_point start = Clock::now();
    rules.TryOpen({0, 0});
    const Clock::duration open = Clock::now() - start;
    elapsed += open;
    state.SetIterationTime(std::chrono::duration<double>(open).count());
    if (game.cellsLeft != 0) {
      state.SkipWithError("the flood left safe cells covered");
      return;
    }
  }
  ReportPerCell(state, cells, elapsed);
}

// CountMines alone, on a board the generator laid once before the timing.
void BM_CountMines(benchmark::State& state) {
  const auto boardSize = static_cast<std::int32_t>(state.range(0));
  const auto numMines = static_cast<std::int32_t>(state.range(1));
  const std::int32_t cells = CellCount(boardSize);
  GameState game;
  testing::ResetForNewGame(game, boardSize, numMines);
  RandomGenerator random;
  random.SeedRandom(1);
  if (!LayMines(game, random)) {
    state.SkipWithError("the heap refused the cell block");
    return;
  }
  const std::vector<CellByte> laid(game.cells.data(), game.cells.data() + cells);
  Floor floor(cells);
  Clock::duration elapsed{};
  for (auto _ : state) {
    std::copy(laid.begin(), laid.end(), game.cells.data());
    const Clock::time_point start = Clock::now();
    CountMines(game);
    const Clock::duration count = Clock::now() - start;
    benchmark::DoNotOptimize(game.cells.data());
    benchmark::ClobberMemory();
    elapsed += count;
    state.SetIterationTime(std::chrono::duration<double>(count).count());
    floor.Measure();
  }
  ReportAgainstFloor(state, cells, elapsed, floor);
}

// The flood may take at most this many plain passes over as many bytes.
constexpr int FloodGoal = 80;

// The flood alone: a first open on a prepared board with one mine, which opens every safe cell.
void BM_FloodThePreparedBoard(benchmark::State& state) {
  const auto boardSize = static_cast<std::int32_t>(state.range(0));
  const std::int32_t cells = CellCount(boardSize);
  GameState game;
  NullGameView view;
  Rules rules(game, view);
  testing::ResetForNewGame(game, boardSize, 1);
  if (!game.cells.Resize(cells)) {
    state.SkipWithError("the heap refused the cell block");
    return;
  }
  std::fill_n(game.cells.data(), cells, CellByte{0});
  game.cells[cells - 1] = MineCode;
  PrepareBoard(game, view, {0, 0});
  const std::vector<CellByte> prepared(game.cells.data(), game.cells.data() + cells);
  Floor floor(cells);
  Clock::duration elapsed{};
  for (auto _ : state) {
    std::copy(prepared.begin(), prepared.end(), game.cells.data());
    game.cellsLeft = cells - 1;
    const Clock::time_point start = Clock::now();
    rules.TryOpen({0, 0});
    const Clock::duration flood = Clock::now() - start;
    elapsed += flood;
    state.SetIterationTime(std::chrono::duration<double>(flood).count());
    if (game.cellsLeft != 0) {
      state.SkipWithError("the flood left safe cells covered");
      return;
    }
    floor.Measure();
  }
  ReportAgainstFloor(state, cells, elapsed, floor);
  state.counters["goal_x_floor"] = FloodGoal;
}

// Hard, and the largest custom board with the most mines it allows.
BENCHMARK(BM_PlainPass)->ArgName("n")->Arg(13)->Arg(100)->UseManualTime();
BENCHMARK(BM_LayMinesAndPrepare)->ArgNames({"n", "mines"})->Args({13, 99})->Args({100, 14850});
BENCHMARK(BM_FirstOpenFloodsTheBoard)->ArgName("n")->Arg(13)->Arg(100)->UseManualTime();
BENCHMARK(BM_CountMines)
    ->ArgNames({"n", "mines"})
    ->Args({13, 99})
    ->Args({100, 14850})
    ->UseManualTime();
BENCHMARK(BM_FloodThePreparedBoard)->ArgName("n")->Arg(13)->Arg(100)->UseManualTime();

// The table, and after it the flood on each board against its goal: the floors that its row
// measured in its own iterations, or their median when the runs are repeated.
class FloodGoalReporter : public benchmark::ConsoleReporter {
 public:
  FloodGoalReporter() : ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_name.function_name != "BM_FloodThePreparedBoard" || run.error_occurred) {
        continue;
      }
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      Flood& flood = FloodOn(run.run_name.args);
      if (median || (run.run_type == Run::RT_Iteration && !flood.ofMedian)) {
        flood.floors = run.counters.at("x_floor").value;
        flood.goal = run.counters.at("goal_x_floor").value;
        flood.ofMedian = median;
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    for (const Flood& flood : floods_) {
      out << "flood (" << flood.board << "): " << std::fixed << std::setprecision(1) << flood.floors
          << "× the plain pass (goal: at most " << std::setprecision(0) << flood.goal << "×)"
          << (flood.ofMedian ? ", the median of its repetitions" : "") << "\n";
    }
  }

 private:
  struct Flood {
    std::string board;
    double floors = 0.0;
    double goal = 0.0;
    bool ofMedian = false;
  };

  Flood& FloodOn(const std::string& board) {
    const auto found = std::find_if(floods_.begin(), floods_.end(),
                                    [&](const Flood& flood) { return flood.board == board; });
    return found != floods_.end() ? *found : floods_.emplace_back(Flood{.board = board});
  }

  std::vector<Flood> floods_;
};

}  // namespace
}  // namespace sotomin

// The table goes to the console whatever --benchmark_format asks; --benchmark_out still writes a
// file in any format.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  sotomin::FloodGoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
