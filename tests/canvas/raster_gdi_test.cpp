#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "board/cell.h"
#include "board/game_state.h"
#include "board/geometry.h"
#include "canvas/raster.h"
#include "canvas/raster_canvas.h"
#include "tests/support/board_picture.h"
#include "tests/support/gdi_canvas.h"
#include "tests/support/played_game.h"
#include "view/painter.h"
#include "view/screen_geometry.h"

// The software raster against GDI itself, run under Wine: the same calls must light the same
// pixels, and so must the platforms' canvases, which draw their shapes with it, at a ratio of 1.
namespace sotomin {
namespace {

constexpr TColor Paper = 0x00F5F5F5;

// The shapes of a raster canvas at a ratio of 1, which the platforms' canvases are; their texts
// are the platforms' own.
class RasterShapes final : public RasterCanvas {
 public:
  RasterShapes() : RasterCanvas(Raster::Order::RedFirst, Paper, clBlack) {}
};

// The shapes of the board's canvas, drawn on both. Neither draws the texts, so the two are
// compared outside them.
class TwoCanvases final : public Canvas {
 public:
  TwoCanvases(std::int32_t width, std::int32_t height) : gdi_(width, height, Paper) {
    raster_.Resize(width, height, 1, Paper);
  }

  void SetPenWidth(std::int32_t width) override {
    gdi_.SetPenWidth(width);
    raster_.SetPenWidth(width);
  }
  void SetPenColor(TColor color) override {
    gdi_.SetPenColor(color);
    raster_.SetPenColor(color);
  }
  void SetBrushColor(TColor color) override {
    gdi_.SetBrushColor(color);
    raster_.SetBrushColor(color);
  }
  void SetFontColor(TColor) override {}
  void Polygon(std::span<const Point> points) override {
    gdi_.Polygon(points);
    raster_.Polygon(points);
  }
  void Polyline(std::span<const Point> points) override {
    gdi_.Polyline(points);
    raster_.Polyline(points);
  }
  std::int32_t TextWidth(const std::string&) override { return 0; }
  std::int32_t TextHeight(const std::string&) override { return 0; }
  void TextOut(std::int32_t, std::int32_t, const std::string&) override {}

  // The pixels where the two differ, with the first of them described.
  std::int32_t Differences(std::int32_t width, std::int32_t height, std::string& first) const {
    std::int32_t count = 0;
    for (std::int32_t y = 0; y < height; ++y) {
      for (std::int32_t x = 0; x < width; ++x) {
        if (gdi_.At(x, y) != raster_.Image().At(x, y)) {
          if (count++ == 0) {
            first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
          }
        }
      }
    }
    return count;
  }

 private:
  testing::GdiCanvas gdi_;
  RasterShapes raster_;
};

struct GdiBoard {
  std::int32_t side;
  std::int32_t mines;  // of a game played to its loss; none for a covered board
};

void PrintTo(const GdiBoard& board, std::ostream* out) {
  *out << "side " << board.side;
  if (board.mines > 0) {
    *out << ", " << board.mines << " mines, lost";
  }
}

class RasterMatchesGdiOnBoards : public ::testing::TestWithParam<GdiBoard> {};

// Every cell of the board as the game paints it, covered or once a game is lost: each one drawn
// over its neighbours' shared edges.
TEST_P(RasterMatchesGdiOnBoards, EveryPixelOfThePaintedBoard) {
  const std::int32_t side = GetParam().side;
  GameState state;
  ASSERT_TRUE(testing::SetUpCoveredBoard(state, side));
  if (GetParam().mines > 0) {
    state.numMines = GetParam().mines;
    ASSERT_TRUE(testing::PlayToALoss(state));
  }
  const BoardWindow window = testing::DesignWindow(side);
  const std::int32_t width = window.width - 6;
  const std::int32_t height = window.height - 44;
  TwoCanvases canvases(width, height);
  PaintBoard(canvases, state, DefaultColors());

  std::string first;
  EXPECT_EQ(canvases.Differences(width, height, first), 0) << "first at " << first;
}

INSTANTIATE_TEST_SUITE_P(Sides, RasterMatchesGdiOnBoards,
                         ::testing::Values(GdiBoard{2, 0}, GdiBoard{5, 0}, GdiBoard{10, 0},
                                           GdiBoard{13, 0}, GdiBoard{17, 0}, GdiBoard{30, 0},
                                           GdiBoard{5, 10}, GdiBoard{10, 43}, GdiBoard{13, 99}));

// Polygons, convex or not, and open lines at every slope, with pens one to three pixels wide.
TEST(RasterMatchesGdi, RandomShapes) {
  std::mt19937 random(20261222);
  constexpr std::int32_t Tile = 40;
  for (int shape = 0; shape < 600; ++shape) {
    TwoCanvases canvases(Tile, Tile);
    std::vector<Point> points(std::uniform_int_distribution<int>(2, 6)(random));
    for (Point& point : points) {
      point = {std::uniform_int_distribution<int>(3, Tile - 4)(random),
               std::uniform_int_distribution<int>(3, Tile - 4)(random)};
    }
    canvases.SetPenWidth(std::uniform_int_distribution<int>(1, 3)(random));
    canvases.SetPenColor(0x00FF0000);
    canvases.SetBrushColor(0x0000FF00);
    const bool polygon = points.size() >= 3 && random() % 2 == 0;
    if (polygon) {
      canvases.Polygon(points);
    } else {
      canvases.Polyline(points);
    }
    std::string first;
    ASSERT_EQ(canvases.Differences(Tile, Tile, first), 0)
        << "shape " << shape << (polygon ? ", a polygon" : ", a line") << ", first at " << first;
  }
}

}  // namespace
}  // namespace sotomin
