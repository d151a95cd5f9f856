/*
 * Makes the heap refuse memory while a new level is chosen in the middle of a game, once for each
 * of three routes. The game is put into a distinctive state and captured, and the same snapshot
 * must hold both while the error box is up and after the choice returns. Then memory is given back
 * and play must continue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "tests/support/game_snapshot.h"

namespace sotomin {
namespace {

using Box = ui::RecordingApplication::MessageBoxCall;

using testing::GameSnapshot;

struct Route {
  const char* name;
  // Gets both the fixture and the window, since the presets need just a menu item while the custom
  // route goes through ChooseCustom.
  std::function<void(MainWindowTest&, TfmMain&)> choose;
};

class HeapFailureTest : public MainWindowTest, public ::testing::WithParamInterface<Route> {
 protected:
  GameSnapshot Snapshot() const { return testing::TakeSnapshot(*window); }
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
  // Cleared so that the polygons counted below come from this attempt alone.
  MainForm().PaintedCanvas().Clear();
  TestHeap::refusing = true;
  // With the clock moved on, a newly dealt board would differ from the old one and show up in the
  // snapshot.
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
  // The handler compares with the old snapshot, which stops being true with the next move.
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
