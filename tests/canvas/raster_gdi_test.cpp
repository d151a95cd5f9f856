#include <gtest/gtest.h>
#include <windows.h>
// The canvas's TextOut, not GDI's macro.
#undef TextOut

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
#include "tests/support/played_game.h"
#include "view/painter.h"
#include "view/screen_geometry.h"

// The software raster against GDI itself, run under Wine: the same calls must light the same
// pixels, and so must the platforms' canvases, which draw their shapes with it, at a ratio of 1.
namespace sotomin {
namespace {

constexpr TColor Paper = 0x00F5F5F5;

// A 32-bit top-down DIB section and a memory device context drawing on it.
class GdiImage {
 public:
  GdiImage(std::int32_t width, std::int32_t height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ =
        CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    previous_ = SelectObject(dc_, bitmap_);
    for (std::int32_t i = 0; i < width * height; ++i) {
      bits_[i] = Paper;  // 0x00RRGGBB, and the paper is grey
    }
  }
  ~GdiImage() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  GdiImage(const GdiImage&) = delete;
  GdiImage& operator=(const GdiImage&) = delete;

  HDC Dc() const { return dc_; }
  TColor At(std::int32_t x, std::int32_t y) const {
    const std::uint32_t pixel = bits_[y * width_ + x];
    return ((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16);
  }

 private:
  std::int32_t width_;
  std::int32_t height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
  std::uint32_t* bits_ = nullptr;
};

std::vector<POINT> ToPoints(std::span<const Point> points) {
  std::vector<POINT> converted;
  for (const Point& point : points) {
    converted.push_back({point.x, point.y});
  }
  return converted;
}

// The shapes of a raster canvas at a ratio of 1, which the platforms' canvases are; their texts
// are the platforms' own.
class RasterShapes final : public RasterCanvas {
 public:
  RasterShapes() : RasterCanvas(Raster::Order::RedFirst, Paper, clBlack) {}
};

// The shapes of the board's canvas, drawn on both: GDI's pen and brush made for each call, as the
// Windows canvas makes them. Neither draws the texts, so the two are compared outside them.
class TwoCanvases final : public Canvas {
 public:
  TwoCanvases(std::int32_t width, std::int32_t height) : gdi_(width, height) {
    raster_.Resize(width, height, 1, Paper);
  }

  void SetPenWidth(std::int32_t width) override {
    penWidth_ = width;
    raster_.SetPenWidth(width);
  }
  void SetPenColor(TColor color) override {
    penColor_ = color;
    raster_.SetPenColor(color);
  }
  void SetBrushColor(TColor color) override {
    brushColor_ = color;
    raster_.SetBrushColor(color);
  }
  void SetFontColor(TColor) override {}
  void Polygon(std::span<const Point> points) override {
    Draw(points, true);
    raster_.Polygon(points);
  }
  void Polyline(std::span<const Point> points) override {
    Draw(points, false);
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
  void Draw(std::span<const Point> points, bool closed) {
    const std::vector<POINT> vertices = ToPoints(points);
    const HPEN pen = CreatePen(PS_SOLID, penWidth_, penColor_);
    const HBRUSH brush = CreateSolidBrush(brushColor_);
    const HGDIOBJ oldPen = SelectObject(gdi_.Dc(), pen);
    const HGDIOBJ oldBrush = SelectObject(gdi_.Dc(), brush);
    if (closed) {
      ::Polygon(gdi_.Dc(), vertices.data(), static_cast<int>(vertices.size()));
    } else {
      ::Polyline(gdi_.Dc(), vertices.data(), static_cast<int>(vertices.size()));
    }
    SelectObject(gdi_.Dc(), oldPen);
    SelectObject(gdi_.Dc(), oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
  }

  GdiImage gdi_;
  RasterShapes raster_;
  std::int32_t penWidth_ = 1;
  TColor penColor_ = clBlack;
  TColor brushColor_ = Paper;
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
