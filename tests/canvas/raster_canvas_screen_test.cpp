#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "canvas/raster_canvas.h"

namespace sotomin {

void PrintTo(const Rect& rect, std::ostream* out) {
  *out << "{" << rect.left << ", " << rect.top << ", " << rect.width << " x " << rect.height << "}";
}

namespace {

constexpr TColor Paper = 0x00F0F0F0;
constexpr TColor Teal = 0x00808000;

struct Presented {
  Rect device;
  bool mayWait;

  friend bool operator==(const Presented&, const Presented&) = default;
};

void PrintTo(const Presented& presented, std::ostream* out) {
  PrintTo(presented.device, out);
  *out << (presented.mayWait ? " (may wait)" : " (at once)");
}

// A platform in miniature: the ratio in force is the test's, a text is 6 client pixels wide per
// character and 13 high, and what the canvas puts on the screen is noted. While the screen is
// within a frame of its last one, pixels that may wait do.
class ScreenCanvas final : public RasterCanvas {
 public:
  ScreenCanvas() : RasterCanvas(Raster::Order::RedFirst, Paper, clBlack) {}

  double ratio = 1;
  bool withinAFrame = false;
  std::vector<Presented> presented;
  std::vector<Rect> textBoxes;

 private:
  double DeviceRatio() const override { return ratio; }
  TextSize Extent(const std::string& text) override {
    return {6 * static_cast<std::int32_t>(text.size()), 13};
  }
  void RenderText(Rect box, const std::string&) override { textBoxes.push_back(box); }
  bool Present(Rect device, bool mayWait) override {
    presented.push_back({device, mayWait});
    return !(mayWait && withinAFrame);
  }
};

// A teal square whose outline runs from (left, top) to (left + 10, top + 10): its pixels reach
// (left + 10, top + 10), the last point of a closed outline included.
void Square(Canvas& canvas, std::int32_t left, std::int32_t top) {
  const std::array<Point, 4> corners = {Point{left, top}, Point{left + 10, top},
                                        Point{left + 10, top + 10}, Point{left, top + 10}};
  canvas.SetPenColor(Teal);
  canvas.SetBrushColor(Teal);
  canvas.Polygon(corners);
}

void NothingToPaint(Canvas&) {}

class RasterCanvasScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas.Fit(60, 40);
    canvas.Repaint(NothingToPaint);
    canvas.presented.clear();
  }

  ScreenCanvas canvas;
};

TEST_F(RasterCanvasScreenTest, FlushPutsWhatWasDrawnSinceTheLastOneOnTheScreen) {
  Square(canvas, 10, 5);
  canvas.Flush();
  Square(canvas, 30, 20);
  canvas.Flush();
  canvas.Flush();

  EXPECT_EQ(canvas.presented,
            (std::vector<Presented>{{{10, 5, 11, 11}, true}, {{30, 20, 11, 11}, true}}));
}

TEST_F(RasterCanvasScreenTest, BatchHoldsTheFlushesForTheFirstOneAfterIt) {
  {
    const RasterCanvas::Batch batch(canvas);
    Square(canvas, 10, 5);
    canvas.Flush();
    Square(canvas, 30, 20);
    canvas.Flush();
  }
  EXPECT_EQ(canvas.presented, std::vector<Presented>{});

  canvas.Flush();
  EXPECT_EQ(canvas.presented, (std::vector<Presented>{{{10, 5, 31, 26}, true}}));
}

// Pixels that waited for the screen's next frame go with the next ones, until a paint shows them.
TEST_F(RasterCanvasScreenTest, PixelsThatWaitGoWithTheNextUntilAPaintShowsThem) {
  canvas.withinAFrame = true;
  Square(canvas, 10, 5);
  canvas.Flush();
  canvas.withinAFrame = false;
  Square(canvas, 30, 20);
  canvas.Flush();
  EXPECT_EQ(canvas.presented,
            (std::vector<Presented>{{{10, 5, 11, 11}, true}, {{10, 5, 31, 26}, true}}));

  canvas.presented.clear();
  canvas.withinAFrame = true;
  Square(canvas, 10, 5);
  canvas.Flush();
  canvas.Refresh(NothingToPaint);
  Square(canvas, 30, 20);
  canvas.Flush();
  EXPECT_EQ(canvas.presented,
            (std::vector<Presented>{{{10, 5, 11, 11}, true}, {{30, 20, 11, 11}, true}}));
}

// A whole repaint goes to the screen at once, even within a frame of the last one.
TEST_F(RasterCanvasScreenTest, RepaintErasesAndShowsTheWholeBufferAtOnce) {
  Square(canvas, 10, 5);
  canvas.withinAFrame = true;
  std::int32_t paints = 0;
  canvas.Repaint([&](Canvas& painted) {
    ++paints;
    Square(painted, 30, 20);
    painted.Flush();
  });

  EXPECT_EQ(paints, 1);
  EXPECT_EQ(canvas.presented, (std::vector<Presented>{{{0, 0, 60, 40}, false}}));
  EXPECT_EQ(canvas.Image().At(15, 10), Paper) << "erased";
  EXPECT_EQ(canvas.Image().At(35, 25), Teal);
}

// The platform's own paint paints the buffer only where it changed: at another size, or at
// another ratio, which it reads anew.
TEST_F(RasterCanvasScreenTest, PlatformsPaintPaintsTheBufferOnlyWhenItChanged) {
  std::int32_t paints = 0;
  const auto paint = [&](Canvas&) { ++paints; };

  canvas.Refresh(paint);
  EXPECT_EQ(paints, 0);
  canvas.ratio = 2;
  canvas.Refresh(paint);
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(canvas.Image().Width(), 120);
  canvas.Refresh(paint);
  EXPECT_EQ(paints, 1);
  canvas.Fit(70, 40);
  canvas.Refresh(paint);
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(canvas.presented, std::vector<Presented>{}) << "the platform's paint shows it";
}

// A text's box lands on the device's grid, and what goes to the screen leaves room for a glyph's
// overhang; an empty text draws nothing.
TEST_F(RasterCanvasScreenTest, TextStandsInItsBoxOnTheDevicesGrid) {
  canvas.ratio = 1.5;
  canvas.Repaint(NothingToPaint);
  canvas.presented.clear();

  canvas.TextOut(3, 4, "");
  canvas.TextOut(3, 4, "X");
  canvas.Flush();

  EXPECT_EQ(canvas.textBoxes, std::vector<Rect>{(Rect{5, 6, 9, 20})});
  EXPECT_EQ(canvas.presented, (std::vector<Presented>{{{2, 3, 15, 26}, true}}));
}

}  // namespace
}  // namespace sotomin
