#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "main_window_fixture.h"

namespace sotomin {
namespace {

using Box = ui::RecordingApplication::MessageBoxCall;

// What the player sees of a game and what its rules go on from.
struct GameSnapshot {
  float halfWidth, originX, originY;
  std::int32_t cellSize, boardSize, numMines, cellsLeft, minesLeft;
  bool firstMove, gameOver, leftDown, rightDown;
  std::int32_t nextRandom;
  std::vector<CellByte> cells;
  std::int32_t width, height;
  ui::Rect startBounds, minesLeftBounds;
  std::string minesLeftCaption, sizeText, numMinesText;
  std::vector<bool> marks;

  friend bool operator==(const GameSnapshot&, const GameSnapshot&) = default;
};

struct Route {
  const char* name;
  std::function<void(MainWindowTest&, TfmMain&)> choose;
};

class HeapFailureTest : public MainWindowTest, public ::testing::WithParamInterface<Route> {
 protected:
  GameSnapshot Snapshot() const {
    const GameState& s = window->state;
    RandomGenerator generator = window->generator;
    return {s.halfWidth,
            s.originX,
            s.originY,
            s.cellSize,
            s.boardSize,
            s.numMines,
            s.cellsLeft,
            s.minesLeft,
            s.firstMove,
            s.gameOver,
            s.leftDown,
            s.rightDown,
            generator.NextRandom(),
            Cells(),
            window->Form().Width(),
            window->Form().Height(),
            window->btStart.Bounds(),
            window->pnMinesLeft.Bounds(),
            window->pnMinesLeft.Caption(),
            fmCustom->edSize.Text(),
            fmCustom->edNumMines.Text(),
            CheckMarks()};
  }
};

TEST_P(HeapFailureTest, RefusedBoardLeavesTheGameBeingPlayed) {
  Open({9, 9});
  Flag(FirstCellWhere(IsCoveredSafe));
  MainForm().PressMouse(MouseButton::Left, 0, 0);  // held, its release never handled
  const GameSnapshot before = Snapshot();
  ASSERT_EQ(before.minesLeftCaption, "42");
  const std::int32_t repaints = MainForm().RepaintCount();
  application.onMessageBox = [&](const Box&) {
    EXPECT_EQ(Snapshot(), before) << "the old game is back before the box goes up";
    EXPECT_EQ(MainForm().RepaintCount(), repaints + 1);
  };
  MainForm().PaintedCanvas().Clear();
  TestHeap::refusing = true;
  ++now;

  GetParam().choose(*this, *window);

  EXPECT_EQ(application.MessageBoxes(),
            (std::vector<Box>{{"Не хватает памяти для нового поля. Игра продолжается.", "Ошибка",
                               TaskModalError}}));
  EXPECT_EQ(Snapshot(), before);
  const auto& calls = MainForm().PaintedCanvas().calls();
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const auto& call) { return call.op == RecordingCanvas::Op::Polygon; }),
            271)
      << "the old board repainted";

  TestHeap::refusing = false;
  application.onMessageBox = nullptr;
  const Cell next = FirstCellWhere(IsCoveredSafe);
  Open(next);
  EXPECT_FALSE(window->state.IsCovered(next)) << "the game goes on";
  Choose(window->mmiHard);
  EXPECT_EQ(window->state.boardSize, 13);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, HeapFailureTest,
    ::testing::Values(Route{"Easy", [](MainWindowTest&, TfmMain& w) { Choose(w.mmiEasy); }},
                      Route{"Hard", [](MainWindowTest&, TfmMain& w) { Choose(w.mmiHard); }},
                      Route{"Custom", [](MainWindowTest& test,
                                         TfmMain&) { test.ChooseCustom("50", "100"); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sotomin
