#include <gtest/gtest.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/main.h"
#include "board/cell.h"
#include "tests/qt/qt_support.h"
#include "tests/support/board_picture.h"
#include "ui/qt/qt_application.h"
#include "ui/qt/qt_canvas.h"
#include "ui/qt/qt_form.h"
#include "view/painter.h"
#include "view/screen_geometry.h"

// The program's board at the device pixel ratio that the suite runs at (--scale, as
// QT_SCALE_FACTOR sets a program's from its start): drawn at the device's resolution, every
// black side of a row of one width, the board where the classic one lies, scaled, and its digits
// as sharp as the device's pixels.
namespace sotomin::ui::qt::testing {
namespace {

using sotomin::testing::DevicePixel;
using sotomin::testing::DifferingPixels;
using sotomin::testing::OffTheScaledPicture;
using sotomin::testing::Picture;
using sotomin::testing::PictureDifference;
using sotomin::testing::UnevenSides;

struct Level {
  const char* name;
  std::function<void(TfmMain&)> choose;
};

void PrintTo(const Level& level, std::ostream* out) {
  *out << level.name;
}

const Level Levels[] = {{"Easy", [](TfmMain& window) { window.mmiEasyClick(); }},
                        {"Medium", [](TfmMain&) {}},
                        {"Hard", [](TfmMain& window) { window.mmiHardClick(); }}};

class ScaledBoardTest : public ::testing::TestWithParam<Level> {
 protected:
  void SetUp() override {
    window_ = TfmMain::Create(*application_);
    ASSERT_NE(window_, nullptr);
    ShowAndWait(Form());
    GetParam().choose(*window_);
  }

  ui::Form& Form() { return window_->Form(); }
  double Ratio() { return QtFormOf(Form()).ClientArea().devicePixelRatioF(); }

  std::unique_ptr<Application> application_ = CreateQtApplication();
  std::unique_ptr<TfmMain> window_;
};

// The screen's ratio is the one asked for, and the window's buffer has the device's pixels.
TEST_P(ScaledBoardTest, BufferHasTheDevicesPixels) {
  const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
  EXPECT_DOUBLE_EQ(Ratio(), asked.isEmpty() ? 1.0 : asked.toDouble());
  const QImage& buffer = dynamic_cast<QtCanvas&>(Form().Canvas()).Buffer();
  EXPECT_EQ(buffer.width(), DevicePixel(Ratio(), Form().ClientWidth()));
  EXPECT_EQ(buffer.height(), DevicePixel(Ratio(), Form().ClientHeight()));
  EXPECT_DOUBLE_EQ(buffer.devicePixelRatio(), Ratio());
}

// The window shows the shapes of the raster at the device's ratio, pixel for pixel.
TEST_P(ScaledBoardTest, WindowShowsTheRasterAtTheRatio) {
  auto shapes = FormShapes(Form(), Ratio());
  PaintBoard(shapes, window_->state, window_->colors);
  const QImage shown = PaintedClient(Form());
  ASSERT_EQ(shown.width(), shapes.Image().Width());
  ASSERT_EQ(shown.height(), shapes.Image().Height());
  const Picture screen = BoardPicture(Form(), shown);
  const Picture raster = BoardPicture(Form(), shapes);
  const PictureDifference difference = DifferingPixels(screen, raster);
  EXPECT_EQ(difference.count, 0) << "first at " << difference.first;
}

TEST_P(ScaledBoardTest, EveryBlackSideOfARowHasOneWidth) {
  const Picture screen = BoardPicture(Form(), PaintedClient(Form()));
  const auto sideWidth = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(Ratio())));
  EXPECT_EQ(UnevenSides(screen, window_->state, Ratio(), sideWidth), std::vector<std::string>{});
}

// Within a client pixel: the classic board's own pixels lie within one of the shapes' edges.
TEST_P(ScaledBoardTest, BoardIsTheClassicBoardScaled) {
  auto classic = FormShapes(Form(), 1);
  PaintBoard(classic, window_->state, window_->colors);
  const Picture screen = BoardPicture(Form(), PaintedClient(Form()));
  const TColor window = WindowColor(Form());
  const auto reach = static_cast<std::int32_t>(std::ceil(Ratio()));
  std::string first;
  EXPECT_EQ(OffTheScaledPicture(
                screen, BoardPicture(Form(), classic), Ratio(),
                [window](TColor c) { return c != window; }, reach, first),
            0)
      << "the outline, first " << first;
  EXPECT_EQ(OffTheScaledPicture(
                screen, BoardPicture(Form(), classic), Ratio(),
                [](TColor c) { return c == clBlack; }, reach, first),
            0)
      << "the black lines, first " << first;
}

// A count drawn at the device's resolution is no classic glyph scaled: some client pixel of its
// box shows ink on part of its device pixels only.
TEST_P(ScaledBoardTest, DigitIsDrawnAtTheDevicesResolution) {
  if (Ratio() == 1) {
    GTEST_SKIP() << "a client pixel is a device pixel";
  }
  const Cell cell{1, 1};
  window_->state.firstMove = false;
  window_->state.At(cell) = 6;
  window_->PaintCell(cell);

  const QImage shown = PaintedClient(Form());
  const Point centre = CellCentre(window_->state, cell);
  const auto ink = [&](std::int32_t x, std::int32_t y) {
    return ToTColor(shown.pixelColor(x, y)) == clBlack;
  };
  std::int32_t inked = 0;
  std::int32_t split = 0;
  for (std::int32_t y = centre.y - 5; y <= centre.y + 5; ++y) {
    for (std::int32_t x = centre.x - 4; x <= centre.x + 4; ++x) {
      std::int32_t covered = 0;
      std::int32_t all = 0;
      for (std::int32_t dy = DevicePixel(Ratio(), y); dy < DevicePixel(Ratio(), y + 1); ++dy) {
        for (std::int32_t dx = DevicePixel(Ratio(), x); dx < DevicePixel(Ratio(), x + 1); ++dx) {
          covered += ink(dx, dy) ? 1 : 0;
          ++all;
        }
      }
      inked += covered > 0 ? 1 : 0;
      split += covered > 0 && covered < all ? 1 : 0;
    }
  }
  EXPECT_GT(inked, 10) << "the digit is drawn";
  EXPECT_GT(split, 0);
}

INSTANTIATE_TEST_SUITE_P(Presets, ScaledBoardTest, ::testing::ValuesIn(Levels),
                         [](const ::testing::TestParamInfo<Level>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace sotomin::ui::qt::testing
