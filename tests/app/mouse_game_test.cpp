/*
 * Plays on the medium board through mouse presses and releases at the centres of cells, then reads
 * the game state, the raw cell bytes and the mines-left panel. The clock stands still, so the
 * mines lie the same way in each run and the searches for a suitable cell find the same one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "main_window_fixture.h"

namespace sotomin {
namespace {

using Box = ui::RecordingApplication::MessageBoxCall;

using MouseGameTest = MainWindowTest;

std::int64_t PolygonCount(const RecordingCanvas& canvas) {
  return std::count_if(canvas.calls().begin(), canvas.calls().end(),
                       [](const auto& call) { return call.op == RecordingCanvas::Op::Polygon; });
}

TEST_F(MouseGameTest, GamePlayedWithTheMouseUntilItIsLost) {
  const std::int32_t repaints = MainForm().RepaintCount();
  MainForm().PaintedCanvas().Clear();

  Open({9, 9});
  EXPECT_FALSE(window->state.firstMove);
  EXPECT_FALSE(window->state.IsCovered({9, 9}));
  EXPECT_EQ(MainForm().RepaintCount(), repaints + 1) << "the first open repaints the board";
  // One polygon for each of the 3 * 10 * 9 + 1 = 271 cells is the least a full repaint draws.
  EXPECT_GE(PolygonCount(MainForm().PaintedCanvas()), 271);

  // Kept for the whole test: it is flagged, unflagged, clicked with the middle button and tried
  // again after the loss.
  const Cell suspect = FirstCellWhere(IsCoveredSafe);
  Flag(suspect);
  EXPECT_TRUE(window->state.IsFlagged(suspect));
  EXPECT_EQ(window->pnMinesLeft.Caption(), "42");
  Flag(suspect);
  EXPECT_FALSE(window->state.IsFlagged(suspect));
  EXPECT_EQ(window->pnMinesLeft.Caption(), "43");

  const std::vector<CellByte> beforeMiddle = Cells();
  Click(MouseButton::Middle, suspect);
  EXPECT_EQ(Cells(), beforeMiddle) << "the middle button acts on nothing";

  Open(FirstCellWhere(IsMine));
  EXPECT_TRUE(window->state.gameOver);
  EXPECT_EQ(application.MessageBoxes(), (std::vector<Box>{{"Кирдык", "Облом...", TaskModalError}}));

  const std::vector<CellByte> afterLoss = Cells();
  Open(suspect);
  Flag(suspect);
  EXPECT_EQ(Cells(), afterLoss) << "a finished game takes no input";
  // Still the one box of the loss, so the clicks on the finished game did not announce it again.
  EXPECT_EQ(application.MessageBoxes().size(), 1u);
}

TEST_F(MouseGameTest, ReleaseOffTheBoardDoesNothing) {
  MainForm().PressMouse(MouseButton::Left, 1, 1);
  MainForm().ReleaseMouse(MouseButton::Left, 1, 1);

  // The first open would have cleared this, so it shows that no cell was opened.
  EXPECT_TRUE(window->state.firstMove);
}

TEST_F(MouseGameTest, BothButtonsOnAnOpenedCellOpenItsNeighbours) {
  Open({9, 9});
  const Cell opened = FirstCellWhere([](const GameState& state, Cell cell) {
    // Wants an opened cell with something in its content bits, not a blank one.
    return !state.IsCovered(cell) && (state.At(cell) & ContentMask) != 0;
  });
  ForEachNeighbour(window->state.boardSize, opened, [&](Cell neighbour) {
    if (window->state.IsMine(neighbour)) {
      // The mines around must be flagged first, or the double press has no full set of flags to
      // rely on.
      Flag(neighbour);
    }
  });
  const Point at = CellCentre(opened);

  MainForm().PressMouse(MouseButton::Left, at.x, at.y);
  MainForm().PressMouse(MouseButton::Right, at.x, at.y);
  MainForm().ReleaseMouse(MouseButton::Left, at.x, at.y);
  MainForm().ReleaseMouse(MouseButton::Right, at.x, at.y);

  ForEachNeighbour(window->state.boardSize, opened, [&](Cell neighbour) {
    // Reads both ways: the flagged mines stay covered, and the neighbours without a mine are open.
    EXPECT_EQ(window->state.IsCovered(neighbour), window->state.IsMine(neighbour));
  });
  EXPECT_FALSE(window->state.gameOver);
}

}  // namespace
}  // namespace sotomin
