/*
 * Plays the same random games through Rules and through a plain recursive model, and compares them
 * after each step. Both sides start from equal boards and get the same action on the same cell,
 * each with its own state and recording view. A step passes when the view calls, the boards seen
 * by repaints, the cell bytes and the counters and flags all agree.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "board/geometry.h"
#include "board/mines.h"
#include "board/rules.h"
#include "tests/board/board_builder.h"
#include "tests/board/random_game.h"
#include "tests/board/recording_view.h"
#include "tests/support/neighbours.h"

namespace sotomin {
namespace {

// The rules written the plain recursive way, one call level per cell of a flood. Rules must
// show and change exactly what this does.
class RecursiveRules {
 public:
  RecursiveRules(GameState& state, GameView& view) : state_(state), view_(view) {}

  void TryOpen(Cell cell) {
    if (state_.firstMove) {
      // Preparation has to come first: until then the cells have neither counts nor covered bits,
      // and a mine may lie under this cell.
      PrepareBoard(state_, view_, cell);
    }
    if ((state_.At(cell) & FlagBit) == 0) {
      OpenCell(cell);
    }
  }

  void OpenCell(Cell cell) {
    CellByte& byte = state_.At(cell);
    if ((byte & CoveredBit) != 0) {
      // Mines are subtracted too, so after a loss the number can drop below zero. A cell that is
      // already open is not counted again.
      --state_.cellsLeft;
    }
    // Clears the covered and flag bits, so 0x1B becomes 3. This must precede the flood: two blank
    // neighbours that still looked covered would open each other without end.
    byte &= 0x07;
    if (byte == 0) {
      OpenNeighbours(cell);
    }
    if (byte == 7) {
      state_.gameOver = true;
      view_.Repaint();
      // The answer is dropped, so the model fits only a view whose window stays open, which is the
      // default of RecordingView.
      static_cast<void>(view_.ShowMessage("Кирдык", "Облом...", MessageKind::Error));
    }
    // Painting last gives the flood its post-order: a blank cell is painted after the cells opened
    // from it.
    view_.PaintCell(cell);
  }

  void OpenNeighbours(Cell cell) {
    const testing::EdgeSet edges = testing::EdgeFlags(state_.boardSize, cell);
    for (Direction direction : testing::VisitOrder) {
      if (!edges.Has(direction)) {
        continue;
      }
      const Cell neighbour = testing::Neighbour(state_.boardSize, cell, direction);
      if ((state_.At(neighbour) & CoveredBit) != 0) {
        // Going through TryOpen rather than OpenCell is what makes flags stop a flood.
        TryOpen(neighbour);
      }
    }
  }

  void Chord(Cell cell) {
    if ((state_.At(cell) & CoveredBit) == 0) {
      OpenNeighbours(cell);
    }
  }

  void ToggleFlag(Cell cell) {
    CellByte& byte = state_.At(cell);
    byte ^= 0x10;
    state_.minesLeft += (byte & 0x10) != 0 ? -1 : 1;
    view_.ShowMinesLeft(std::to_string(state_.minesLeft));
    view_.PaintCell(cell);
  }

  void CheckWin() {
    if (state_.cellsLeft == 0 && !state_.gameOver) {
      // Set before the repaint, which has to show the finished game.
      state_.gameOver = true;
      view_.Repaint();
      static_cast<void>(view_.ShowMessage("ПОБЕДА!", "Поздравляем.", MessageKind::Plain));
    }
  }

 private:
  GameState& state_;
  GameView& view_;
};

enum class Action { TryOpen, OpenCell, OpenNeighbours, Chord, ToggleFlag };

// Mostly what the pointer makes (opens, flags, chords), with some direct calls of the inner
// operations, each followed by CheckWin.
template <typename AnyRules>
void Apply(AnyRules& rules, const GameState& state, Action action, Cell cell) {
  switch (action) {
    case Action::TryOpen:
      rules.TryOpen(cell);
      break;
    case Action::OpenCell:
      rules.OpenCell(cell);
      break;
    case Action::OpenNeighbours:
      rules.OpenNeighbours(cell);
      break;
    case Action::Chord:
      rules.Chord(cell);
      break;
    case Action::ToggleFlag:
      // ToggleFlag does not check the cover itself, so the caller keeps flags off open cells.
      if ((state.At(cell) & CoveredBit) != 0) {
        rules.ToggleFlag(cell);
      }
      break;
  }
  rules.CheckWin();
}

// Out of 100 rolls, 45 open, 25 flag, 20 chord, and 5 each call OpenCell and OpenNeighbours
// directly.
Action RandomAction(std::mt19937& dice) {
  const int roll = std::uniform_int_distribution<int>(0, 99)(dice);
  if (roll < 45) {
    return Action::TryOpen;
  }
  if (roll < 70) {
    return Action::ToggleFlag;
  }
  if (roll < 90) {
    return Action::Chord;
  }
  return roll < 95 ? Action::OpenCell : Action::OpenNeighbours;
}

// The view refers to the state beside it, so a copied Game would still record from the original's
// state.
struct Game {
  GameState state;
  testing::RecordingView view{state};
};

void ExpectSameGame(const Game& actual, const Game& expected) {
  // Fatal, unlike the checks below: once the events differ, the test stops at this step.
  ASSERT_EQ(actual.view.events, expected.view.events);
  EXPECT_EQ(actual.view.repaintedBoards, expected.view.repaintedBoards);
  EXPECT_EQ(testing::Bytes(actual.state), testing::Bytes(expected.state));
  EXPECT_EQ(actual.state.cellsLeft, expected.state.cellsLeft);
  EXPECT_EQ(actual.state.minesLeft, expected.state.minesLeft);
  EXPECT_EQ(actual.state.firstMove, expected.state.firstMove);
  EXPECT_EQ(actual.state.gameOver, expected.state.gameOver);
}

TEST(RulesEquivalenceTest, MatchesTheRecursiveRulesOnRandomGames) {
  std::mt19937 dice(20240611);
  for (int game = 0; game < 400; ++game) {
    Game actual;
    Game expected;
    // The copy lays the first board, and the original then repeats the same rolls for the second.
    // The actions go on from the original.
    std::mt19937 layout = dice;
    testing::RandomNewGame(actual.state, layout, 30);
    testing::RandomNewGame(expected.state, dice, 30);
    Rules rules(actual.state, actual.view);
    RecursiveRules reference(expected.state, expected.view);
    // Play on past the end of the game too: every operation is defined there as well.
    for (int step = 0; step < 60; ++step) {
      const Action action = RandomAction(dice);
      const Cell cell = testing::RandomCell(actual.state.boardSize, dice);
      Apply(rules, actual.state, action, cell);
      Apply(reference, expected.state, action, cell);
      SCOPED_TRACE(::testing::Message()
                   << "game " << game << " step " << step << " side " << actual.state.boardSize);
      ExpectSameGame(actual, expected);
      // A fatal failure returns only from ExpectSameGame, so the loop has to ask for it.
      if (::testing::Test::HasFatalFailure()) {
        return;
      }
      actual.view.Clear();
      expected.view.Clear();
    }
  }
}

}  // namespace
}  // namespace sotomin
