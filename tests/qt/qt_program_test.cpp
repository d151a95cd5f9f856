#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/custom.h"
#include "app/main.h"
#include "board/cell.h"
#include "tests/qt/paint_counter.h"
#include "tests/qt/qt_support.h"
#include "tests/support/new_game.h"
#include "tests/support/played_game.h"
#include "ui/qt/qt_application.h"
#include "ui/qt/qt_canvas.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/qt_form.h"
#include "view/screen_geometry.h"

// The program's main window and dialog on the Qt backend: the board lands on the pixels that
// the design's geometry gives, the very pixels of the Windows program outside the texts, and the
// platform's wider face fits the design's controls.
namespace sotomin::ui::qt::testing {
namespace {

constexpr TColor Covered = 0x00A0A0A0;
constexpr TColor Grey = 0x00808080;
constexpr TColor Black = 0x00000000;

class QtProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = TfmMain::Create(*application_);
    ASSERT_NE(window_, nullptr);
    ShowAndWait(Form());
  }

  ui::Form& Form() { return window_->Form(); }

  std::unique_ptr<Application> application_ = CreateQtApplication();
  std::unique_ptr<TfmMain> window_;
};

struct ShownPixel {
  std::int32_t x;
  std::int32_t y;
  TColor colour;
};

struct LevelPixels {
  const char* level;
  std::function<void(TfmMain&)> choose;
  std::vector<ShownPixel> pixels;
};

void PrintTo(const LevelPixels& level, std::ostream* out) {
  *out << level.level;
}

class BoardPixelsTest : public QtProgramTest, public ::testing::WithParamInterface<LevelPixels> {};

TEST_P(BoardPixelsTest, CellsLandOnTheirDesignedPixels) {
  GetParam().choose(*window_);
  const QImage shown = ScreenOfClient(Form());
  for (const ShownPixel& pixel : GetParam().pixels) {
    EXPECT_EQ(ToTColor(shown.pixelColor(pixel.x, pixel.y)), pixel.colour)
        << "at (" << pixel.x << ", " << pixel.y << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BoardPixelsTest,
    ::testing::Values(
        // Cell (0, 0): vertices (169, 34), (159, 40), (159, 52), (169, 58), (179, 52), (179, 40):
        // on its sides the black line lies over the inner pixel of the grey pen's two, and the
        // right side is at 179, not 180. Cell (0, 9) has its left side at 66, the panel's right
        // edge; cell (3, 15) of the lower band has its sides at 189 and 210.
        LevelPixels{"Medium",
                    [](TfmMain&) {},
                    {{169, 46, Covered},
                     {159, 46, Black},
                     {158, 46, Grey},
                     {179, 46, Black},
                     {180, 46, Covered},
                     {66, 208, Black},
                     {67, 208, Covered},
                     {200, 316, Covered},
                     {189, 316, Black},
                     {210, 316, Black}}},
        // The centre cell (4, 4): vertices (158, 106) to (168, 112).
        LevelPixels{"Easy",
                    [](TfmMain& window) { window.mmiEasyClick(); },
                    {{158, 118, Covered}, {148, 118, Black}, {147, 118, Grey}, {168, 118, Black}}},
        // Cell (0, 12): vertices (77, 250), (66, 256), (66, 268), (77, 274), (87, 268), (87, 256).
        LevelPixels{"Hard",
                    [](TfmMain& window) { window.mmiHardClick(); },
                    {{77, 262, Covered}, {66, 262, Black}, {87, 262, Black}, {88, 262, Covered}}}),
    [](const ::testing::TestParamInfo<LevelPixels>& info) { return info.param.level; });

struct PaintedBoard {
  const char* name;
  std::function<void(TfmMain&)> choose;
  bool played;  // to a loss, or covered at the start of a game
};

void PrintTo(const PaintedBoard& board, std::ostream* out) {
  *out << board.name;
}

class BoardShapesTest : public QtProgramTest, public ::testing::WithParamInterface<PaintedBoard> {};

// The shapes are the software raster's, which are GDI's: the screen shows exactly what the raster
// draws for the same calls, outside the texts.
TEST_P(BoardShapesTest, ScreenIsTheRasterOutsideTheTexts) {
  GetParam().choose(*window_);
  if (GetParam().played) {
    ASSERT_TRUE(sotomin::testing::PlayToALoss(window_->state));
    window_->Repaint();
  }
  auto shapes = FormShapes(Form(), 1);
  PaintBoard(shapes, window_->state, window_->colors);
  const QImage shown = ScreenOfClient(Form());
  ASSERT_EQ(shown.width(), shapes.Image().Width());
  ASSERT_EQ(shown.height(), shapes.Image().Height());
  const sotomin::testing::Picture screen = BoardPicture(Form(), shown, shapes.TextBoxes());
  const sotomin::testing::Picture raster = BoardPicture(Form(), shapes, shapes.TextBoxes());
  const sotomin::testing::PictureDifference difference =
      sotomin::testing::DifferingPixels(screen, raster);
  EXPECT_EQ(difference.count, 0) << "first at " << difference.first;
}

INSTANTIATE_TEST_SUITE_P(
    Presets, BoardShapesTest,
    ::testing::Values(
        PaintedBoard{"Easy", [](TfmMain& window) { window.mmiEasyClick(); }, false},
        PaintedBoard{"Medium", [](TfmMain&) {}, false},
        PaintedBoard{"Hard", [](TfmMain& window) { window.mmiHardClick(); }, false},
        PaintedBoard{"EasyLost", [](TfmMain& window) { window.mmiEasyClick(); }, true},
        PaintedBoard{"MediumLost", [](TfmMain&) {}, true},
        PaintedBoard{"HardLost", [](TfmMain& window) { window.mmiHardClick(); }, true}),
    [](const ::testing::TestParamInfo<PaintedBoard>& info) { return info.param.name; });

// A flood paints each of its cells at once, outside the paint event: no more than one window
// update a cell, whatever the shapes and texts each takes, and every cell on the screen by the
// time the program takes its next event.
TEST_F(QtProgramTest, FloodUpdatesTheWindowAtMostOnceACell) {
  GameState& state = window_->state;
  sotomin::testing::ResetForNewGame(state, state.boardSize, state.numMines);
  state.firstMove = false;
  for (std::int32_t i = 0; i < state.cells.size(); ++i) {
    state.cells[i] = static_cast<CellByte>(i == 0 ? MineCode : 1) | CoveredBit;
  }
  state.At({9, 9}) = CoveredBit;  // a blank cell, among cells showing 1
  window_->Repaint();
  const sotomin::testing::PaintCounter counter(QtFormOf(Form()).ClientArea());

  window_->rules.TryOpen({9, 9});
  QCoreApplication::sendPostedEvents(&QtFormOf(Form()).Window(), QEvent::UpdateRequest);

  EXPECT_GE(counter.count, 1);
  EXPECT_LE(counter.count, 7) << "the blank cell and its six neighbours";
  const QImage shown = ScreenOfClient(Form());
  for (const Cell cell : {Cell{9, 9}, Cell{10, 9}, Cell{8, 8}}) {
    const Point centre = CellCentre(state, cell);
    EXPECT_NE(ToTColor(shown.pixelColor(centre.x, centre.y - 8)), Covered)
        << cell.column << ", " << cell.row;
  }
}

TEST_F(QtProgramTest, UpperRightEdgeIsOnlyGrey) {
  const QImage shown = ScreenOfClient(Form());
  // Around the middle of cell (0, 0)'s upper-right edge, from (179, 40) to (169, 34), and of its
  // upper-left one.
  const auto count = [&](int cx, int cy, TColor colour) {
    int found = 0;
    for (int y = cy - 2; y <= cy + 2; ++y) {
      for (int x = cx - 2; x <= cx + 2; ++x) {
        found += ToTColor(shown.pixelColor(x, y)) == colour ? 1 : 0;
      }
    }
    return found;
  };
  EXPECT_EQ(count(174, 37, Black), 0);
  EXPECT_GT(count(174, 37, Grey), 0);
  EXPECT_GT(count(164, 37, Black), 0);
}

struct CellText {
  const char* name;
  Cell cell;
  CellByte byte;
  TColor colour;
};

void PrintTo(const CellText& text, std::ostream* out) {
  *out << text.name;
}

class CellTextTest : public QtProgramTest, public ::testing::WithParamInterface<CellText> {};

// The text's ink lies in the middle of the hexagon, whatever the face's widths.
TEST_P(CellTextTest, TextIsCentredOnItsCell) {
  GameState& state = window_->state;
  state.firstMove = false;
  state.At(GetParam().cell) = GetParam().byte;
  window_->PaintCell(GetParam().cell);

  const QImage shown = ScreenOfClient(Form());
  const Point centre = CellCentre(state, GetParam().cell);
  int left = shown.width();
  int right = -1;
  int top = shown.height();
  int bottom = -1;
  // Between the hexagon's vertical sides and its side vertices, clear of the outline.
  for (int y = centre.y - 6; y <= centre.y + 6; ++y) {
    for (int x = centre.x - 6; x <= centre.x + 6; ++x) {
      if (ToTColor(shown.pixelColor(x, y)) == GetParam().colour) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  ASSERT_GE(right, left) << "no ink";
  EXPECT_NEAR((left + right) / 2.0, centre.x, 1.0);
  EXPECT_NEAR((top + bottom) / 2.0, centre.y, 1.0);
  EXPECT_GE(bottom - top, 6) << "the text is drawn at the design's height";
}

INSTANTIATE_TEST_SUITE_P(Texts, CellTextTest,
                         ::testing::Values(CellText{"Six", {18, 9}, 6, Black},
                                           CellText{"One", {0, 0}, 1, Black},
                                           CellText{"Flag", {5, 12}, CoveredBit | FlagBit, clRed}),
                         [](const ::testing::TestParamInfo<CellText>& info) {
                           return info.param.name;
                         });

TEST_F(QtProgramTest, DialogLabelsShowTheirWholeCaptionsLeftOfTheEdits) {
  for (Label* label : {&fmCustom->lbSize, &fmCustom->lbNumMines}) {
    const QLabel& widget = dynamic_cast<QtLabel&>(*label).Widget();
    EXPECT_GE(label->Width(), QFontMetrics(widget.font()).horizontalAdvance(widget.text()))
        << label->Caption();
    EXPECT_LT(label->Left() + label->Width(), fmCustom->edSize.Left()) << label->Caption();
  }
}

TEST_F(QtProgramTest, WindowShowsTheYellowHexagonIcon) {
  const QImage icon = QtFormOf(Form()).Window().windowIcon().pixmap(32, 32).toImage();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(ToTColor(icon.pixelColor(16, 16)), 0x0000FFFFu);
  EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0) << "transparent around the hexagon";
}

}  // namespace
}  // namespace sotomin::ui::qt::testing
