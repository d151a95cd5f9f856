#include "view/pointer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "board/game_view.h"
#include "board/geometry.h"
#include "board/rules.h"
#include "test_board.h"

namespace sotomin {
namespace {

// The board of side 2, cells by store index:   0 1
//                                             2 3 4
//                                              5 6
// Cell 3 is the centre, next to all the others.
constexpr std::int32_t Side = 2;
constexpr std::int32_t OffTheBoard = -1;

struct Layout {
  std::array<CellByte, 7> bytes;
  std::int32_t cellsLeft;
  std::int32_t minesLeft;
  bool firstMove;
};

// One mine, in cell 0 and flagged; the centre opened, the rest covered.
const Layout InPlay = {{0x1F, 0x09, 0x09, 0x01, 0x08, 0x08, 0x08}, 5, 0, false};
// Every safe cell is open but the win is not declared yet: a release that runs CheckWin wins.
const Layout WinPending = {{0x0F, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00}, 0, 1, false};
const Layout WinPendingFlagged = {{0x1F, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00}, 0, 0, false};
// Nothing is covered before the first open.
const Layout BeforeFirstOpen = {{0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 6, 1, true};

class RecordingView : public GameView {
 public:
  explicit RecordingView(const GameState& state) : state_(state) {}

  void PaintCell(Cell cell) override {
    log.push_back("paint " + std::to_string(CellIndex(state_.boardSize, cell)));
  }
  void Repaint() override { log.push_back("repaint"); }
  void ShowMinesLeft(const std::string& caption) override { log.push_back("mines " + caption); }
  WindowAfterBox ShowMessage(const std::string& text, const std::string&, MessageKind) override {
    log.push_back("message " + text);
    return WindowAfterBox::Open;
  }

  std::vector<std::string> log;

 private:
  const GameState& state_;
};

struct Game {
  GameState state;
  RecordingView view{state};
  Rules rules{state, view};

  [[nodiscard]] bool Load(const Layout& layout) {
    if (!SetUpBoard(state, Side)) {
      return false;
    }
    for (std::int32_t i = 0; i < state.cells.size(); ++i) {
      state.cells[i] = layout.bytes[static_cast<std::size_t>(i)];
    }
    state.numMines = 1;
    state.cellsLeft = layout.cellsLeft;
    state.minesLeft = layout.minesLeft;
    state.firstMove = layout.firstMove;
    return true;
  }

  void Release(MouseButton button, std::int32_t target) {
    const Point pixel =
        target == OffTheBoard ? Point{0, 0} : CellCentre(state, CellsInStoreOrder(Side)[target]);
    PointerUp(state, rules, button, pixel.x, pixel.y);
  }

  std::vector<CellByte> Bytes() const {
    return {state.cells.data(), state.cells.data() + state.cells.size()};
  }
};

struct Held {
  bool left;
  bool right;
};

struct ReleaseCase {
  const char* name;
  const Layout& layout;
  Held before;
  MouseButton button;
  std::int32_t target;
  std::vector<std::string> log;
  Held after;
};

// The chord on the centre of InPlay opens cells 1 and 2, then floods from 4 through 6 to 5 and
// so opens the last safe cell: CheckWin then declares the win.
const std::vector<std::string> ChordOnCentre = {
    "paint 1", "paint 2", "paint 5", "paint 6", "paint 4", "repaint", "message ПОБЕДА!",
};
const std::vector<std::string> Win = {"repaint", "message ПОБЕДА!"};
const std::vector<std::string> Nothing = {};

constexpr MouseButton Left = MouseButton::Left;
constexpr MouseButton Right = MouseButton::Right;
constexpr MouseButton Middle = MouseButton::Middle;

// Each case: layout, held flags before, button, target cell, what the view was told, held flags
// after.
// clang-format off
const ReleaseCase ReleaseCases[] = {
    {"left on a covered cell opens it",
     InPlay, {true, false}, Left, 1, {"paint 1"}, {false, false}},
    {"left on a flagged cell does nothing",
     InPlay, {true, false}, Left, 0, Nothing, {false, false}},
    {"left on an opened cell opens it again",
     InPlay, {true, false}, Left, 3, {"paint 3"}, {false, false}},
    {"left with right held chords",
     InPlay, {true, true}, Left, 3, ChordOnCentre, {false, true}},
    {"left with right held on a covered cell does nothing",
     InPlay, {true, true}, Left, 1, Nothing, {false, true}},
    {"right on a covered cell flags it",
     InPlay, {false, true}, Right, 1, {"mines -1", "paint 1"}, {false, false}},
    {"right on a flagged cell unflags it",
     InPlay, {false, true}, Right, 0, {"mines 1", "paint 0"}, {false, false}},
    {"right with left held chords",
     InPlay, {true, true}, Right, 3, ChordOnCentre, {true, false}},
    {"right with left held on a covered cell does nothing",
     InPlay, {true, true}, Right, 1, Nothing, {true, false}},
    {"middle leaves the held flags",
     InPlay, {true, true}, Middle, 3, Nothing, {true, true}},
    {"left off the board leaves the held flags",
     InPlay, {true, true}, Left, OffTheBoard, Nothing, {true, true}},
    {"right off the board leaves the held flags",
     InPlay, {true, true}, Right, OffTheBoard, Nothing, {true, true}},
    {"middle off the board does not check the win",
     WinPending, {false, false}, Middle, OffTheBoard, Nothing, {false, false}},
    {"middle on a cell checks the win",
     WinPending, {false, false}, Middle, 3, Win, {false, false}},
    {"right on an opened cell skips the win check",
     WinPending, {false, true}, Right, 3, Nothing, {false, false}},
    {"right on a covered cell flags it, then checks the win",
     WinPending, {false, true}, Right, 0, {"mines 0", "paint 0", "repaint", "message ПОБЕДА!"},
     {false, false}},
    {"a chord on a covered cell still checks the win",
     WinPending, {true, true}, Left, 0, Win, {false, true}},
    {"a chord with nothing to open still checks the win",
     WinPending, {true, true}, Right, 4, Win, {true, false}},
    {"left on a flagged cell checks the win",
     WinPendingFlagged, {true, false}, Left, 0, Win, {false, false}},
    {"right before the first open does nothing",
     BeforeFirstOpen, {false, true}, Right, 3, Nothing, {false, false}},
    {"left before the first open prepares the board",
     BeforeFirstOpen, {true, false}, Left, 3, {"repaint", "paint 3"}, {false, false}},
};
// clang-format on

TEST(PointerUpTest, ActsByButtonHeldFlagsAndCell) {
  for (const ReleaseCase& c : ReleaseCases) {
    SCOPED_TRACE(c.name);
    Game game;
    ASSERT_TRUE(game.Load(c.layout));
    game.state.leftDown = c.before.left;
    game.state.rightDown = c.before.right;
    game.Release(c.button, c.target);
    EXPECT_EQ(game.view.log, c.log);
    EXPECT_EQ(game.state.leftDown, c.after.left);
    EXPECT_EQ(game.state.rightDown, c.after.right);
  }
}

TEST(PointerUpTest, IgnoresEveryReleaseOnceTheGameIsOver) {
  for (const MouseButton button : {Left, Right, Middle}) {
    for (const Held held :
         {Held{false, false}, Held{true, false}, Held{false, true}, Held{true, true}}) {
      for (std::int32_t target = OffTheBoard; target < CellCount(Side); ++target) {
        SCOPED_TRACE(testing::Message() << "button " << static_cast<int>(button) << ", held "
                                        << held.left << held.right << ", target " << target);
        Game game;
        ASSERT_TRUE(game.Load(WinPending));
        game.state.gameOver = true;
        game.state.leftDown = held.left;
        game.state.rightDown = held.right;
        const std::vector<CellByte> bytes = game.Bytes();
        game.Release(button, target);
        EXPECT_EQ(game.view.log, Nothing);
        EXPECT_EQ(game.Bytes(), bytes);
        EXPECT_EQ(game.state.leftDown, held.left);
        EXPECT_EQ(game.state.rightDown, held.right);
      }
    }
  }
}

TEST(PointerUpTest, HeldFlagLeftByAReleaseOffTheBoardTurnsTheNextReleaseIntoAChord) {
  Game game;
  ASSERT_TRUE(game.Load(InPlay));
  PointerDown(game.state, Left);
  game.Release(Left, OffTheBoard);
  EXPECT_TRUE(game.state.leftDown);

  // A right release on a covered cell would flag it; with the stale flag it is a chord on a
  // covered cell, which opens nothing.
  PointerDown(game.state, Right);
  game.Release(Right, 1);
  EXPECT_EQ(game.view.log, Nothing);
  EXPECT_EQ(game.state.At({1, 0}), 0x09);
  EXPECT_TRUE(game.state.leftDown);

  // A right release on an opened cell would do nothing; now it chords.
  PointerDown(game.state, Right);
  game.Release(Right, 3);
  EXPECT_EQ(game.view.log, ChordOnCentre);
  EXPECT_TRUE(game.state.leftDown);
}

TEST(PointerUpTest, LeftReleaseOnACellEndsTheStaleChord) {
  Game game;
  ASSERT_TRUE(game.Load(InPlay));
  PointerDown(game.state, Left);
  game.Release(Left, OffTheBoard);
  game.Release(Left, 0);  // on the flagged mine: nothing but the win check
  EXPECT_FALSE(game.state.leftDown);

  PointerDown(game.state, Right);
  game.Release(Right, 1);
  EXPECT_EQ(game.view.log, (std::vector<std::string>{"mines -1", "paint 1"}));
}

struct LongPressCase {
  const char* name;
  const Layout& layout;
  Held before;
  std::int32_t target;
  std::vector<std::string> log;
};

// The page turns a finger held still on a cell into the left button pressed as it went down,
// then the right one pressed and the left and the right released there: one sequence whatever
// the cell, which the buttons' protocol makes a flag on a covered cell and a chord on an opened
// one. Held flags left by an earlier release off the board change nothing.
// clang-format off
const LongPressCase LongPressCases[] = {
    {"on a covered cell it flags",
     InPlay, {false, false}, 1, {"mines -1", "paint 1"}},
    {"on a flagged cell it unflags",
     InPlay, {false, false}, 0, {"mines 1", "paint 0"}},
    {"on an opened cell it chords",
     InPlay, {false, false}, 3, ChordOnCentre},
    {"after a stale left flag, on a covered cell it flags",
     InPlay, {true, false}, 1, {"mines -1", "paint 1"}},
    {"after a stale right flag, on an opened cell it chords",
     InPlay, {false, true}, 3, ChordOnCentre},
    {"before the first open it does nothing",
     BeforeFirstOpen, {false, false}, 3, Nothing},
};
// clang-format on

TEST(PointerUpTest, TouchLongPressFlagsACoveredCellAndChordsAnOpenedOne) {
  for (const LongPressCase& c : LongPressCases) {
    SCOPED_TRACE(c.name);
    Game game;
    ASSERT_TRUE(game.Load(c.layout));
    game.state.leftDown = c.before.left;
    game.state.rightDown = c.before.right;
    PointerDown(game.state, Left);   // the finger down
    PointerDown(game.state, Right);  // held still: the rest at once
    game.Release(Left, c.target);
    game.Release(Right, c.target);
    EXPECT_EQ(game.view.log, c.log);
    if (!game.state.gameOver) {
      EXPECT_FALSE(game.state.leftDown);
      EXPECT_FALSE(game.state.rightDown);
    }
  }
}

struct PressCase {
  MouseButton button;
  Held after;
};

TEST(PointerDownTest, RecordsOnlyTheLeftAndRightButtonsWhateverTheGame) {
  const PressCase cases[] = {
      {Left, {true, false}}, {Right, {false, true}}, {Middle, {false, false}}};
  for (const bool gameOver : {false, true}) {
    for (const PressCase& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "button " << static_cast<int>(c.button) << (gameOver ? ", game over" : ""));
      GameState state;
      state.gameOver = gameOver;
      PointerDown(state, c.button);
      EXPECT_EQ(state.leftDown, c.after.left);
      EXPECT_EQ(state.rightDown, c.after.right);
    }
  }
}

TEST(PointerDownTest, KeepsTheOtherButtonsFlag) {
  GameState state;
  PointerDown(state, Left);
  PointerDown(state, Right);
  PointerDown(state, Middle);
  EXPECT_TRUE(state.leftDown);
  EXPECT_TRUE(state.rightDown);
}

}  // namespace
}  // namespace sotomin
