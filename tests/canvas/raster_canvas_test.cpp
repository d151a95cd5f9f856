/*
 * Checks how RasterCanvas turns client coordinates into device pixels, what its buffer holds after
 * a resize, and whether a board painted on it looks right. The board tests send a covered game
 * through Paint, which sizes the canvas and then paints, and read the result back from the
 * canvas's image. At a ratio of 1 that image is compared pixel for pixel with shapes drawn
 * straight onto a Raster. At larger ratios it is held, through PictureOf, against the same board
 * painted at 1.
 */
#include "canvas/raster_canvas.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "board/game_state.h"
#include "canvas/raster.h"
#include "tests/support/board_picture.h"
#include "view/painter.h"

namespace sotomin {
namespace {

using testing::OffTheScaledPicture;
using testing::Picture;
using testing::UnevenSides;

// The scaled comparison takes a pixel for part of the board when it differs from this colour, so a
// cell painted in it would count as background.
constexpr TColor Paper = 0x00F0F0F0;

// The shapes alone: the texts are the platforms'.
class ShapesCanvas final : public RasterCanvas {
 public:
  ShapesCanvas() : RasterCanvas(Raster::Order::RedFirst, Paper, clBlack) {}
};

// The picture reads through a reference to the raster, so it must not outlive it; the callers use
// it up within one expression.
Picture PictureOf(const Raster& raster) {
  return {raster.Width(), raster.Height(),
          [&raster](std::int32_t x, std::int32_t y) { return raster.At(x, y); }};
}

// The client size depends on the board's side alone, so two canvases painted at different ratios
// hold the same board, one scaled. Resize comes first because it sets the buffer and the ratio
// that the painting relies on.
void Paint(ShapesCanvas& canvas, const GameState& state, double ratio) {
  const BoardWindow window = testing::DesignWindow(state.boardSize);
  canvas.Resize(window.width - 6, window.height - 44, ratio, Paper);
  PaintBoard(canvas, state, DefaultColors());
}

struct Scaling {
  double ratio;
  std::int32_t clientToDevice[4];  // of 0, 1, 3 and 169
  std::int32_t thinPen;
  std::int32_t widePen;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Scaling; without
// it a failure would show the parameter as raw bytes.
void PrintTo(const Scaling& scaling, std::ostream* out) {
  *out << "ratio " << scaling.ratio;
}

class RasterCanvasScalingTest : public ::testing::TestWithParam<Scaling> {};

// Halves round up, for coordinates and pens alike; a pen is never thinner than a device pixel.
TEST_P(RasterCanvasScalingTest, RoundsCoordinatesAndPensOntoTheDeviceGrid) {
  ShapesCanvas canvas;
  canvas.Resize(200, 100, GetParam().ratio, Paper);
  // In the same order as the expected values in Scaling::clientToDevice.
  const std::array<std::int32_t, 4> clients = {0, 1, 3, 169};
  for (std::size_t i = 0; i < clients.size(); ++i) {
    EXPECT_EQ(canvas.ToDevice(clients[i]), GetParam().clientToDevice[i]) << clients[i];
  }
  EXPECT_EQ(canvas.DevicePenWidth(1), GetParam().thinPen);
  EXPECT_EQ(canvas.DevicePenWidth(2), GetParam().widePen);
  EXPECT_EQ(canvas.Image().Width(), canvas.ToDevice(200));
  EXPECT_EQ(canvas.Image().Height(), canvas.ToDevice(100));
}

INSTANTIATE_TEST_SUITE_P(Ratios, RasterCanvasScalingTest,
                         ::testing::Values(Scaling{1, {0, 1, 3, 169}, 1, 2},
                                           Scaling{1.25, {0, 1, 4, 211}, 1, 3},
                                           Scaling{1.5, {0, 2, 5, 254}, 2, 3},
                                           Scaling{2, {0, 2, 6, 338}, 2, 4}));

TEST(RasterCanvasTest, ClientRectangleHoldsTheDeviceOne) {
  ShapesCanvas canvas;
  canvas.Resize(200, 100, 1.5, Paper);
  // Device pixels 4 to 10 across and 3 down lie in client pixels 2 to 7 and 2.
  EXPECT_EQ(canvas.ToClient({4, 3, 7, 1}), (Rect{2, 2, 6, 1}));
  // The edges are scaled, not the sides: left 2 and right 8 become 3 and 12, hence 9 wide; top 2
  // and bottom 3 become 3 and 4.5, rounded to 5, hence 2 high. The result covers the device
  // rectangle above with room to spare.
  EXPECT_EQ(canvas.ToDevice(Rect{2, 2, 6, 1}), (Rect{3, 3, 9, 2}));
}

TEST(RasterCanvasTest, AtAnotherRatioEveryPixelTakesTheBackground) {
  ShapesCanvas canvas;
  canvas.Resize(20, 10, 1, Paper);
  canvas.Image().Fill(clRed);
  canvas.Resize(30, 10, 1, Paper);
  EXPECT_EQ(canvas.Image().At(19, 9), clRed) << "the shared pixels are kept";
  EXPECT_EQ(canvas.Image().At(20, 9), Paper);
  canvas.Resize(30, 10, 2, Paper);
  EXPECT_EQ(canvas.Image().At(0, 0), Paper);
}

TEST(RasterCanvasTest, AResizeThatKeepsNothingFillsEveryPixel) {
  ShapesCanvas canvas;
  canvas.Resize(20, 10, 1, Paper);
  canvas.Image().Fill(clRed);
  // Same sizes and ratio as a resize that would keep the red pixels, so only the last argument can
  // turn (19, 9) back to the background.
  canvas.Resize(30, 10, 1, Paper, RasterCanvas::Keeping::Nothing);
  EXPECT_EQ(canvas.Image().At(19, 9), Paper);
  EXPECT_EQ(canvas.Image().At(29, 9), Paper);
}

// Memory that a test makes refuse, as a heap that has no more.
class RefusingMemory final : public PixelMemory {
 public:
  struct Block final : PixelBlock {
    explicit Block(std::size_t count) : pixels(count) {}
    std::uint32_t* Pixels() override { return pixels.data(); }
    std::vector<std::uint32_t> pixels;
  };

  std::unique_ptr<PixelBlock> Allocate(std::int32_t width, std::int32_t height) override {
    if (refusing) {
      throw std::bad_alloc();
    }
    // Widened before multiplying, so that a large buffer's pixel count can't overflow 32 bits.
    return std::make_unique<Block>(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height));
  }

  bool refusing = false;
};

// A window whose new size's buffer is refused goes on with the one it had.
TEST(RasterCanvasTest, ABufferRefusedLeavesTheCanvasAsItWas) {
  // Declared before the canvas, which is given its address, and so destroyed after it.
  RefusingMemory memory;
  RasterCanvas canvas(Raster::Order::RedFirst, Paper, clBlack, &memory);
  canvas.Resize(20, 10, 1.5, Paper);
  canvas.Image().Fill(clRed);
  memory.refusing = true;
  // Both the size and the ratio would change, so a resize that stored either before asking for
  // memory shows up below. The old buffer is 30 by 15, its last pixel at (29, 14); ToDevice(20)
  // would give 40 at the new ratio.
  EXPECT_THROW(canvas.Resize(40, 30, 2, Paper), std::bad_alloc);
  EXPECT_EQ(canvas.ClientWidth(), 20);
  EXPECT_EQ(canvas.ClientHeight(), 10);
  EXPECT_EQ(canvas.Ratio(), 1.5);
  EXPECT_EQ(canvas.Image().Width(), 30);
  EXPECT_EQ(canvas.Image().At(29, 14), clRed);
  EXPECT_EQ(canvas.ToDevice(20), 30);
}

// At a ratio of 1, the shapes are the raster's own, which are GDI's.
TEST(RasterCanvasTest, AtARatioOfOneDrawsWhatTheRasterDraws) {
  GameState state;
  ASSERT_TRUE(testing::SetUpCoveredBoard(state, 10));
  ShapesCanvas canvas;
  Paint(canvas, state, 1);
  Raster raster;
  raster.Resize(canvas.Image().Width(), canvas.Image().Height(), Paper);
  const auto rows = testing::HexagonsByRow(state);
  for (const auto& row : rows) {
    for (const std::vector<Point>& hexagon : row) {
      // The order counts: the thin black line goes over the wide gray one, and later hexagons go
      // over the edges they share with earlier ones.
      raster.FillPolygon(hexagon, DefaultColors()[8]);
      raster.StrokeLine(hexagon, true, 2, clGray);
      raster.StrokeLine(hexagon, false, 1, clBlack);
    }
  }
  std::int32_t differing = 0;
  for (std::int32_t y = 0; y < raster.Height(); ++y) {
    for (std::int32_t x = 0; x < raster.Width(); ++x) {
      differing += raster.At(x, y) != canvas.Image().At(x, y) ? 1 : 0;
    }
  }
  EXPECT_EQ(differing, 0);
}

struct ScaledBoard {
  std::int32_t side;
  double ratio;
};

void PrintTo(const ScaledBoard& board, std::ostream* out) {
  *out << "side " << board.side << " at ratio " << board.ratio;
}

class ScaledBoardTest : public ::testing::TestWithParam<ScaledBoard> {};

TEST_P(ScaledBoardTest, EveryBlackSideOfARowHasOneWidth) {
  GameState state;
  ASSERT_TRUE(testing::SetUpCoveredBoard(state, GetParam().side));
  ShapesCanvas canvas;
  Paint(canvas, state, GetParam().ratio);
  EXPECT_EQ(
      UnevenSides(PictureOf(canvas.Image()), state, GetParam().ratio, canvas.DevicePenWidth(1)),
      std::vector<std::string>{});
}

// The board, and its black lines, cover what the classic board's cover, scaled, within a client
// pixel: the classic pixels lie within one of the shapes' true edges, and the scaled ones within
// one device pixel, so on a slanted edge the two may differ by as much.
TEST_P(ScaledBoardTest, BoardIsTheClassicBoardScaled) {
  GameState state;
  ASSERT_TRUE(testing::SetUpCoveredBoard(state, GetParam().side));
  ShapesCanvas classic;
  Paint(classic, state, 1);
  ShapesCanvas scaled;
  Paint(scaled, state, GetParam().ratio);
  // One client pixel in device pixels, rounded up: 2 at ratios of 1.25, 1.5 and 2, and 3 at 3.
  const auto reach = static_cast<std::int32_t>(std::ceil(GetParam().ratio));
  std::string first;
  EXPECT_EQ(OffTheScaledPicture(
                PictureOf(scaled.Image()), PictureOf(classic.Image()), GetParam().ratio,
                [](TColor c) { return c != Paper; }, reach, first),
            0)
      << "the outline, first " << first;
  EXPECT_EQ(OffTheScaledPicture(
                PictureOf(scaled.Image()), PictureOf(classic.Image()), GetParam().ratio,
                [](TColor c) { return c == clBlack; }, reach, first),
            0)
      << "the black lines, first " << first;
}

INSTANTIATE_TEST_SUITE_P(PresetsAtRatios, ScaledBoardTest,
                         ::testing::Values(ScaledBoard{5, 1.25}, ScaledBoard{10, 1.25},
                                           ScaledBoard{13, 1.25}, ScaledBoard{5, 1.5},
                                           ScaledBoard{10, 1.5}, ScaledBoard{13, 1.5},
                                           ScaledBoard{5, 2}, ScaledBoard{10, 2},
                                           ScaledBoard{13, 2}, ScaledBoard{10, 3}));

}  // namespace
}  // namespace sotomin
