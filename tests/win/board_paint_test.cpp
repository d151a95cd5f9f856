#include <algorithm>
#include <string>
#include <vector>

#include "painted_board.h"
#include "tests/support/gdi_canvas.h"
#include "tests/support/played_game.h"

namespace sotomin::ui::win32::testing {
namespace {

constexpr COLORREF Grey = RGB(128, 128, 128);
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF Covered = RGB(160, 160, 160);
constexpr COLORREF CountSix = RGB(255, 159, 159);
constexpr COLORREF CountOne = RGB(255, 243, 159);

RECT Around(int x, int y, int reach) {
  return {x - reach, y - reach, x + reach + 1, y + reach + 1};
}

// The Medium board: where its cells and texts land in pixels, and in which colours.
class MediumBoardTest : public PaintedBoardTest {
 protected:
  void SetUp() override {
    PaintedBoardTest::SetUp();
    SetUpBoard(10);
  }

  void Open(Cell cell, CellByte count) { state_.At(cell) = count; }
};

TEST_F(MediumBoardTest, WindowHasTheClientAreaOfTheMediumBoard) {
  EXPECT_EQ(form_->Width(), 526);
  EXPECT_EQ(form_->Height(), 446);
  EXPECT_EQ(form_->ClientWidth(), 520);
  EXPECT_EQ(form_->ClientHeight(), 402);
}

// Cell (0, 0): vertices (169, 34), (159, 40), (159, 52), (169, 58), (179, 52), (179, 40).
TEST_F(MediumBoardTest, CoveredCellIsGreyFilledWithABlackOutline) {
  const ClientPixels pixels(WindowOf(*form_));

  EXPECT_EQ(pixels.At(169, 46), Covered);
  EXPECT_EQ(pixels.At(165, 50), Covered);
  // The left side at x = 159: the black line on the grey pen's two pixels.
  EXPECT_EQ(pixels.At(159, 46), Black);
  EXPECT_EQ(pixels.At(158, 46), Grey);
  // The right side at x = 179, not 180: the offset is truncated before the origin is added.
  EXPECT_EQ(pixels.At(179, 46), Black);
  EXPECT_EQ(pixels.At(180, 46), Covered);
}

TEST_F(MediumBoardTest, UpperRightEdgeIsOnlyGrey) {
  const ClientPixels pixels(WindowOf(*form_));

  // The upper-right edge of cell (0, 0) runs from (179, 40) to (169, 34), on the board's rim.
  EXPECT_EQ(pixels.Count(Around(174, 37, 2), Black), 0);
  EXPECT_GT(pixels.Count(Around(174, 37, 2), Grey), 0);
  // Its upper-left edge, from (169, 34) to (159, 40), has the black line.
  EXPECT_GT(pixels.Count(Around(164, 37, 2), Black), 0);
}

TEST_F(MediumBoardTest, BoardMeetsThePanelsRightEdge) {
  const ClientPixels pixels(WindowOf(*form_));

  // Cell (0, 9), the first of the middle row, has its left side at x = 66.
  EXPECT_EQ(pixels.At(66, 208), Black);
  EXPECT_EQ(pixels.At(63, 208), GetSysColor(COLOR_BTNFACE));
  // Cell (3, 15) in the lower band: vertices (200, 304) to (210, 310).
  EXPECT_EQ(pixels.At(200, 316), Covered);
  EXPECT_EQ(pixels.At(189, 316), Black);
  EXPECT_EQ(pixels.At(210, 316), Black);
}

// Cell (18, 9), the last of the middle row: vertices (449, 196) to (459, 214); its "6" is
// 6 pixels wide and 13 high and stands at (447, 202).
TEST_F(MediumBoardTest, OpenedCountCellHasItsFillAndABlackDigitOnIt) {
  Open({18, 9}, 6);
  form_->Repaint();

  const ClientPixels pixels(WindowOf(*form_));

  EXPECT_EQ(pixels.At(442, 210), CountSix);
  EXPECT_EQ(pixels.At(456, 204), CountSix);
  const RECT text{447, 202, 453, 215};
  EXPECT_GT(pixels.Count(text, Black), 5);
  // The text's background is the cell's fill, and the digit lies in its box alone.
  EXPECT_EQ(pixels.Count(text, Black) + pixels.Count(text, CountSix), 6 * 13);
  EXPECT_EQ(pixels.Count({441, 203, 447, 214}, Black), 0);
  EXPECT_EQ(pixels.Count({453, 203, 458, 214}, Black), 0);
}

TEST_F(MediumBoardTest, FlaggedCellShowsARedX) {
  state_.At({0, 0}) = CoveredBit | FlagBit;
  form_->Repaint();

  const ClientPixels pixels(WindowOf(*form_));

  EXPECT_GT(pixels.Count({166, 40, 172, 53}, RGB(255, 0, 0)), 5);
  EXPECT_EQ(pixels.At(162, 50), Covered);
}

// At a ratio of 1 every pixel of the board is the one GDI draws for the same calls, the texts
// included: a lost game painted whole, and a cell painted alone over it.
TEST_F(MediumBoardTest, EveryPixelIsTheOneGdiDraws) {
  state_.numMines = 43;
  ASSERT_TRUE(sotomin::testing::PlayToALoss(state_));
  const Cell alone{9, 9};
  form_->Repaint();
  PaintCell(form_->Canvas(), state_, colors_, alone);
  const HWND window = WindowOf(*form_);
  const ClientPixels pixels(window);

  const auto font = reinterpret_cast<HFONT>(SendMessageW(WindowOf(*panel_), WM_GETFONT, 0, 0));
  sotomin::testing::GdiCanvas gdi(pixels.Width(), pixels.Height(), GetSysColor(COLOR_BTNFACE),
                                  font);
  PaintBoard(gdi, state_, colors_);
  PaintCell(gdi, state_, colors_, alone);
  // A control's pixels are its own.
  std::vector<RECT> controls;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    RECT bounds{};
    GetWindowRect(child, &bounds);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&bounds), 2);
    controls.push_back(bounds);
  }
  const auto onAControl = [&](int x, int y) {
    return std::any_of(controls.begin(), controls.end(), [&](const RECT& bounds) {
      return x >= bounds.left && x < bounds.right && y >= bounds.top && y < bounds.bottom;
    });
  };
  int differing = 0;
  std::string first;
  for (int y = 0; y < pixels.Height(); ++y) {
    for (int x = 0; x < pixels.Width(); ++x) {
      if (pixels.At(x, y) == gdi.At(x, y) || onAControl(x, y)) {
        continue;
      }
      if (differing++ == 0) {
        first = std::to_string(x) + ", " + std::to_string(y);
      }
    }
  }
  EXPECT_EQ(differing, 0) << "first at (" << first << ")";
}

// A rule paints the cells it opens from inside the mouse handler, outside any paint event.
TEST_F(MediumBoardTest, CellPaintedFromAMouseHandlerShowsAtOnce) {
  form_->onMouseUp = [this](MouseButton, std::int32_t, std::int32_t) {
    Open({0, 0}, 1);
    PaintCell(form_->Canvas(), state_, colors_, {0, 0});
  };

  SendMessageW(WindowOf(*form_), WM_LBUTTONUP, 0, MAKELPARAM(169, 46));
  const ClientPixels pixels(WindowOf(*form_));

  EXPECT_EQ(pixels.At(162, 50), CountOne);
  EXPECT_GT(pixels.Count({166, 40, 172, 53}, Black), 5);
  EXPECT_EQ(pixels.At(169, 80), Covered);
}

// The board's drawing stops at the controls, in the paint event and outside it: here a label
// lies over cell (0, 0).
TEST_F(MediumBoardTest, PaintingStopsAtTheControls) {
  const Label& label = form_->AddLabel({.bounds = {160, 40, 30, 13}, .caption = ""});
  PumpWaiting();

  PaintCell(form_->Canvas(), state_, colors_, {0, 0});
  const ClientPixels afterCell(WindowOf(label));
  form_->Repaint();
  const ClientPixels afterBoard(WindowOf(label));

  const RECT all{0, 0, 30, 13};
  EXPECT_EQ(afterCell.Count(all, Covered), 0);
  EXPECT_EQ(afterCell.Count(all, Black), 0);
  EXPECT_EQ(afterBoard.Count(all, Covered), 0);
  EXPECT_EQ(afterBoard.Count(all, GetSysColor(COLOR_BTNFACE)), 30 * 13);
}

// Outside the paint event the canvas goes on drawing on the device context it drew on before:
// that context follows the window as it grows and as controls come onto the board. Here the
// board moves 80 pixels right, across the old right edge of the client area at 520, and a label
// lies over cell (0, 0), now at (249, 34) to (259, 52).
TEST_F(MediumBoardTest, CellsPaintedOutsideThePaintEventFollowTheWindowsChanges) {
  PaintCell(form_->Canvas(), state_, colors_, {0, 0});
  form_->onPaint = nullptr;  // from here on, only what a rule paints is drawn
  form_->SetSize(form_->Width() + 80, form_->Height());
  state_.originX += 80;
  const Label& label = form_->AddLabel({.bounds = {240, 40, 30, 13}, .caption = ""});
  PumpWaiting();

  PaintCell(form_->Canvas(), state_, colors_, {0, 0});
  PaintCell(form_->Canvas(), state_, colors_, {18, 9});
  const ClientPixels pixels(WindowOf(*form_));
  const ClientPixels onLabel(WindowOf(label));

  EXPECT_EQ(pixels.At(249, 55), Covered);
  // Cell (18, 9) spans x = 519 to 539.
  EXPECT_EQ(pixels.At(530, 208), Covered);
  EXPECT_EQ(pixels.At(539, 208), Black);
  const RECT all{0, 0, 30, 13};
  EXPECT_EQ(onLabel.Count(all, Covered), 0);
  EXPECT_EQ(onLabel.Count(all, Black), 0);
}

}  // namespace
}  // namespace sotomin::ui::win32::testing
