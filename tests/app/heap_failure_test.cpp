/*
 * Checks that a new game which cannot get its memory leaves the old one as it was. One test body
 * runs for each pairing of a way to start a game with a kind of refusal. It plays a few moves,
 * takes a snapshot, turns the refusal on and starts the new game, then compares the snapshot both
 * while the error box is up and after it. Last it lifts the refusal and plays on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "main_window_fixture.h"
#include "tests/support/game_snapshot.h"

namespace sotomin {
namespace {

using Box = ui::RecordingApplication::MessageBoxCall;

using testing::GameSnapshot;

struct Route {
  const char* name;
  std::function<void(MainWindowTest&, TfmMain&)> choose;
};

// What the heap refuses the new game: its cell block, or the window's picture at the board's size.
struct Refusal {
  const char* name;
  std::function<void(MainWindowTest&, bool refusing)> set;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a parameter, since a
// std::function has no readable form.
void PrintTo(const Route& route, std::ostream* out) {
  *out << route.name;
}

void PrintTo(const Refusal& refusal, std::ostream* out) {
  *out << refusal.name;
}

class HeapFailureTest : public MainWindowTest,
                        public ::testing::WithParamInterface<std::tuple<Route, Refusal>> {
 protected:
  GameSnapshot Snapshot() const { return testing::TakeSnapshot(*window); }
  const Route& GetRoute() const { return std::get<0>(GetParam()); }
  // Hands over the fixture itself because the picture's refusal is set on its application, while
  // the cell block's is static in TestHeap.
  void Refuse(bool refusing) { std::get<1>(GetParam()).set(*this, refusing); }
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
  // Drops the drawing done so far, so that the polygons counted below come from the refused choice
  // alone.
  MainForm().PaintedCanvas().Clear();
  Refuse(true);
  ++now;

  GetRoute().choose(*this, *window);

  EXPECT_EQ(application.MessageBoxes(),
            (std::vector<Box>{{"Не хватает памяти для нового поля. Игра продолжается.", "Ошибка",
                               TaskModalError}}));
  EXPECT_EQ(Snapshot(), before);
  // A hexagonal board of side 10 has 3 * 10 * 9 + 1 = 271 cells, so the count is one polygon for
  // each cell.
  const auto& calls = MainForm().PaintedCanvas().calls();
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const auto& call) { return call.op == RecordingCanvas::Op::Polygon; }),
            271)
      << "the old board repainted";

  Refuse(false);
  // The callback expects the old snapshot and would fail at any box shown after the next move.
  application.onMessageBox = nullptr;
  const Cell next = FirstCellWhere(IsCoveredSafe);
  Open(next);
  EXPECT_FALSE(window->state.IsCovered(next)) << "the game goes on";
  Choose(window->mmiHard);
  EXPECT_EQ(window->state.boardSize, 13);
}

void RefuseCellBlock(MainWindowTest&, bool refusing) {
  TestHeap::refusing = refusing;
}

// Every size but the one the window has.
void RefusePicture(MainWindowTest& test, bool refusing) {
  test.application.refusePicture = nullptr;
  if (refusing) {
    // Held by value in the predicate, so the permitted size stays that of the game being played
    // even if the window is resized later.
    const ui::Size playing{test.window->Form().ClientWidth(), test.window->Form().ClientHeight()};
    test.application.refusePicture = [playing](ui::Size size) {
      return size.width != playing.width || size.height != playing.height;
    };
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, HeapFailureTest,
    ::testing::Combine(
        ::testing::Values(Route{"Easy", [](MainWindowTest&, TfmMain& w) { Choose(w.mmiEasy); }},
                          Route{"Hard", [](MainWindowTest&, TfmMain& w) { Choose(w.mmiHard); }},
                          Route{"Custom", [](MainWindowTest& test,
                                             TfmMain&) { test.ChooseCustom("50", "100"); }}),
        ::testing::Values(Refusal{"CellBlock", RefuseCellBlock},
                          Refusal{"Picture", RefusePicture})),
    [](const auto& info) {
      // Joins the two names, as in "EasyCellBlock"; GoogleTest needs them unique and without
      // spaces.
      return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace sotomin
