// Games on the largest board the level rules accept. The flood there is as deep as the board is
// large, and these games also run under valgrind (scripts/test-sanitizers.sh).

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "board/geometry.h"
#include "board/level.h"
#include "board/mines.h"
#include "board/random.h"
#include "board/rules.h"
#include "tests/board/board_builder.h"
#include "tests/board/recording_view.h"
#include "tests/support/neighbours.h"
#include "tests/support/new_game.h"

namespace sotomin {
namespace {

constexpr std::size_t SmallStack = 256 * 1024;

// The bound board with the fewest mines the rules allow, as the custom dialog gives it.
LevelSettings SparsestBoundBoard() {
  return ReadLevel({.custom = true}, std::to_string(MaxBoardSize), "1", MaxBoardSize);
}

struct FirstOpen {
  Rules& rules;
  Cell cell;
};

void* OpenAndCheckWin(void* argument) {
  const FirstOpen& open = *static_cast<FirstOpen*>(argument);
  open.rules.TryOpen(open.cell);
  open.rules.CheckWin();
  return nullptr;
}

// The release of a first open, on a thread of its own whose stack holds only `stackSize` bytes.
void RunOnSmallStack(Rules& rules, Cell cell, std::size_t stackSize) {
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, stackSize), 0);
  FirstOpen open{rules, cell};
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, &OpenAndCheckWin, &open), 0);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
  pthread_attr_destroy(&attributes);
}

// The mine in the last cell and the first open in the first: the depth-first flood snakes along
// the rows and holds nearly every cell of the board on its path at once.
TEST(BoundBoardTest, DeepestFloodRunsOnASmallStack) {
  const LevelSettings level = SparsestBoundBoard();
  ASSERT_EQ(level.boardSize, MaxBoardSize);
  ASSERT_EQ(level.numMines, 1);
  const std::int32_t count = CellCount(level.boardSize);
  GameState state;
  testing::NewGameWithMines(state, level.boardSize, {count - 1});
  testing::RecordingView view(state);
  Rules rules(state, view);

  RunOnSmallStack(rules, {0, 0}, SmallStack);

  EXPECT_TRUE(state.gameOver);
  EXPECT_EQ(state.cellsLeft, 0);
  std::vector<CellByte> won(count, 0);
  const Cell mine = testing::CellAt(level.boardSize, count - 1);
  won[count - 1] = 0x0F;
  testing::ForEachNeighbour(level.boardSize, mine, [&](Cell neighbour) {
    won[CellIndex(level.boardSize, neighbour)] = 1;
  });
  EXPECT_EQ(testing::Bytes(state), won);
  ASSERT_EQ(view.events.size(), 1 + (count - 1) + 2u);
  EXPECT_EQ(view.events[view.events.size() - 3], "paint 0,0=00") << "the flood's start comes last";
  EXPECT_EQ(view.events.back(), testing::WinMessage);
}

// A player who knows where the mines are: flags the mines around every opened count, chords it,
// and opens a safe cell when that leads nowhere, releasing as the pointer would.
class KnowingPlayer {
 public:
  KnowingPlayer(GameState& state, Rules& rules) : state_(state), rules_(rules) {}

  void PlayToTheEnd(Cell firstOpen) {
    Release([&] { rules_.TryOpen(firstOpen); });
    while (!state_.gameOver) {
      if (!FlagAndChordEverywhere()) {
        Release([&] { rules_.TryOpen(FirstCoveredSafeCell()); });
      }
    }
  }

  std::int32_t chords = 0;
  std::int32_t flagsSet = 0;

 private:
  template <typename Action>
  void Release(Action action) {
    action();
    rules_.CheckWin();
  }

  // One pass over the board; false when it opened nothing.
  bool FlagAndChordEverywhere() {
    bool opened = false;
    for (std::int32_t i = 0; i < state_.cells.size() && !state_.gameOver; ++i) {
      const Cell cell = testing::CellAt(state_.boardSize, i);
      const CellByte byte = state_.At(cell);
      if ((byte & CoveredBit) != 0 || byte == 0) {
        continue;
      }
      bool closed = true;
      testing::ForEachNeighbour(state_.boardSize, cell, [&](Cell neighbour) {
        if (state_.IsCovered(neighbour) && !state_.IsFlagged(neighbour)) {
          closed = closed && state_.IsMine(neighbour);
          if (state_.IsMine(neighbour)) {
            Release([&] { rules_.ToggleFlag(neighbour); });
            ++flagsSet;
          }
        }
      });
      if (!closed) {
        Release([&] { rules_.Chord(cell); });
        ++chords;
        opened = true;
      }
    }
    return opened;
  }

  Cell FirstCoveredSafeCell() const {
    for (std::int32_t i = 0;; ++i) {
      const Cell cell = testing::CellAt(state_.boardSize, i);
      if (state_.IsCovered(cell) && !state_.IsMine(cell)) {
        return cell;
      }
    }
  }

  GameState& state_;
  Rules& rules_;
};

class BoundBoardGameTest : public ::testing::Test {
 protected:
  // A new game as the main window starts it, with the mines laid by the game's generator.
  void NewGame(std::int32_t numMines, std::uint32_t seed) {
    const LevelSettings level = ReadLevel({.custom = true}, std::to_string(MaxBoardSize),
                                          std::to_string(numMines), MaxBoardSize);
    testing::ResetForNewGame(state_, level.boardSize, level.numMines);
    RandomGenerator random;
    random.SeedRandom(seed);
    ASSERT_TRUE(LayMines(state_, random));
  }

  GameState state_;
  testing::RecordingView view_{state_};
  Rules rules_{state_, view_};
};

TEST_F(BoundBoardGameTest, KnowingPlayerClearsTheBoard) {
  NewGame(3000, 7);
  KnowingPlayer player(state_, rules_);

  player.PlayToTheEnd({MaxBoardSize - 1, MaxBoardSize - 1});

  EXPECT_EQ(state_.cellsLeft, 0);
  EXPECT_EQ(view_.events.back(), testing::WinMessage);
  EXPECT_GT(player.chords, 0);
  EXPECT_EQ(state_.minesLeft, state_.numMines - player.flagsSet);
  for (CellByte byte : testing::Bytes(state_)) {
    ASSERT_TRUE(byte <= 6 || byte == 0x0F || byte == 0x1F) << int{byte};
  }
}

}  // namespace
}  // namespace sotomin
