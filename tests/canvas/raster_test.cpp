#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "canvas/raster.h"

namespace sotomin {
namespace {

constexpr TColor Paper = 0x00F5F5F5;
constexpr TColor Fill = 0x00A0A0A0;
constexpr TColor Grey = clGray;
constexpr TColor Ink = clBlack;

// The image as text, a character a pixel: '#' ink, 'g' grey, '.' fill, ' ' paper.
std::vector<std::string> Picture(const Raster& raster, Rect area) {
  std::vector<std::string> rows;
  for (std::int32_t y = area.top; y < area.top + area.height; ++y) {
    std::string row;
    for (std::int32_t x = area.left; x < area.left + area.width; ++x) {
      const TColor color = raster.At(x, y);
      row += color == Ink ? '#' : color == Grey ? 'g' : color == Fill ? '.' : ' ';
    }
    rows.push_back(row);
  }
  return rows;
}

// A cell as the board paints it: filled and outlined in grey two pixels wide, then five of its
// edges in black one pixel wide. The picture is what GDI draws for the same calls (Wine's, read
// back from a DIB): the black lines leave out their last points, the grey pen covers the pixel
// left of and above each point, and the fill leaves out the right and bottom edges.
TEST(RasterTest, CellIsDrawnAsGdiDrawsIt) {
  Raster raster;
  raster.Resize(40, 34, Paper);
  const std::array<Point, 6> hexagon = {Point{20, 5},  Point{10, 11}, Point{10, 23},
                                        Point{20, 29}, Point{30, 23}, Point{30, 11}};
  raster.FillPolygon(hexagon, Fill);
  raster.StrokeLine(hexagon, true, 2, Grey);
  raster.StrokeLine(hexagon, false, 1, Ink);

  const std::vector<std::string> gdi = {
      "                        ",  //
      "           gg           ",  //
      "          gg#gg         ",  //
      "        gg##ggggg       ",  //
      "      gg##gg.ggggg      ",  //
      "     gg#gg.....ggggg    ",  //
      "   gg##g........gggggg  ",  //
      " gg##gg...........ggggg ",  //
      " g#gg...............ggg ",  //
      " g#..................g# ",  //
      " g#..................g# ",  //
      " g#..................g# ",  //
      " g#..................g# ",  //
      " g#..................g# ",  //
      " g#..................g# ",  //
      " g#..................g# ",  //
      " g#..................g# ",  //
      " g#..................g# ",  //
      " g#..................g# ",  //
      " g#..................g# ",  //
      " g#gg...............gg# ",  //
      " gg##gg...........gg##g ",  //
      "   gg##g........gg##gg  ",  //
      "     gg#gg.....gg#gg    ",  //
      "      gg##gg.gg##g      ",  //
      "        gg##g##gg       ",  //
      "          gg#gg         ",  //
      "                        ",  //
  };
  EXPECT_EQ(Picture(raster, {8, 3, 24, 28}), gdi);
}

struct ShapeCase {
  const char* name;
  std::vector<Point> points;
  bool polygon;
  std::int32_t penWidth;
  std::vector<std::string> expected;  // GDI's pixels from (0, 0): '#' the pen, '.' the fill
};

// By its name, so that a test's listing prints no padding bytes.
void PrintTo(const ShapeCase& shape, std::ostream* out) {
  *out << shape.name;
}

class RasterShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(RasterShapeTest, LightsThePixelsGdiLights) {
  const ShapeCase& shape = GetParam();
  Raster raster;
  raster.Resize(8, 6, Paper);
  if (shape.polygon) {
    raster.FillPolygon(shape.points, Fill);
  }
  raster.StrokeLine(shape.points, shape.polygon, shape.penWidth, Ink);
  EXPECT_EQ(Picture(raster, {0, 0, 8, 6}), shape.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RasterShapeTest,
    ::testing::Values(
        // A one-pixel line leaves out its last point, which the next one starts from; a polyline
        // does not close itself.
        ShapeCase{"ThinLine",
                  {{1, 1}, {6, 1}, {6, 4}},
                  false,
                  1,
                  {"        ", " ###### ", "      # ", "      # ", "        ", "        "}},
        // The outline closes the shape and covers every corner; the fill leaves out its right
        // and bottom edges, which the outline covers.
        ShapeCase{"ThinSquare",
                  {{1, 1}, {5, 1}, {5, 4}, {1, 4}},
                  true,
                  1,
                  {"        ", " #####  ", " #...#  ", " #...#  ", " #####  ", "        "}},
        // Two pixels wide, a pen covers the pixel above a horizontal line and the one left of a
        // vertical one, and the same around each point.
        ShapeCase{"WideLine",
                  {{2, 2}, {6, 2}},
                  false,
                  2,
                  {"        ", " ###### ", " ###### ", "        ", "        ", "        "}},
        ShapeCase{"WideSquare",
                  {{2, 1}, {5, 1}, {5, 4}, {2, 4}},
                  true,
                  2,
                  {" #####  ", " #####  ", " ##.##  ", " #####  ", " #####  ", "        "}},
        // Passing exactly between two pixels, a line takes the one its direction favours, so a
        // line and its reverse differ.
        ShapeCase{"TieGoingLeft",
                  {{6, 1}, {0, 4}},
                  false,
                  1,
                  {"        ", "     ## ", "   ##   ", " ##     ", "        ", "        "}},
        ShapeCase{"TieGoingRight",
                  {{0, 1}, {6, 4}},
                  false,
                  1,
                  {"        ", "##      ", "  ##    ", "    ##  ", "        ", "        "}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(RasterTest, TouchedAreaCoversWhatWasDrawnWithinTheImage) {
  Raster raster;
  raster.Resize(20, 10, Paper);
  EXPECT_EQ(raster.TakeTouched(), (Rect{0, 0, 20, 10})) << "a new image is all to be shown";
  EXPECT_EQ(raster.TakeTouched(), (Rect{})) << "and once taken, nothing is";

  const std::array<Point, 2> line = {Point{3, 2}, Point{8, 2}};
  raster.StrokeLine(line, false, 1, Ink);
  const std::array<Point, 3> corner = {Point{15, 5}, Point{30, 5}, Point{15, 30}};
  raster.FillPolygon(corner, Fill);
  EXPECT_EQ(raster.TakeTouched(), (Rect{3, 2, 17, 8}));
}

// A page's ImageData holds red first, Qt's 32-bit image blue first; a colour reads back as drawn.
TEST(RasterTest, PixelBytesLieInTheOrderAsked) {
  constexpr TColor Orange = 0x000080FF;  // red 255, green 128, blue 0
  for (const Raster::Order order : {Raster::Order::RedFirst, Raster::Order::BlueFirst}) {
    Raster raster(order);
    raster.Resize(1, 1, Orange);
    const std::uint8_t* bytes = raster.Bytes();
    const std::array<std::uint8_t, 4> expected =
        order == Raster::Order::RedFirst ? std::array<std::uint8_t, 4>{255, 128, 0, 255}
                                         : std::array<std::uint8_t, 4>{0, 128, 255, 255};
    EXPECT_EQ((std::array<std::uint8_t, 4>{bytes[0], bytes[1], bytes[2], bytes[3]}), expected);
    EXPECT_EQ(raster.At(0, 0), Orange);
  }
}

// A colour of its own for each pixel.
TColor Marked(std::int32_t x, std::int32_t y) {
  return static_cast<TColor>(0x100 + y * 64 + x);
}

void Mark(Raster& raster) {
  for (std::int32_t y = 0; y < raster.Height(); ++y) {
    for (std::int32_t x = 0; x < raster.Width(); ++x) {
      raster.FillRect({x, y, 1, 1}, Marked(x, y));
    }
  }
}

struct ResizeCase {
  const char* name;
  std::int32_t width;
  std::int32_t height;
};

class RasterResizeTest : public ::testing::TestWithParam<ResizeCase> {};

// From 20 x 10, marked pixel by pixel: the corner the sizes share keeps each pixel, every other
// pixel takes the background, and the whole image is to be shown.
TEST_P(RasterResizeTest, KeepsTheSharedCornerAndFillsTheRest) {
  Raster raster;
  raster.Resize(20, 10, Paper);
  Mark(raster);
  static_cast<void>(raster.TakeTouched());
  const ResizeCase& resize = GetParam();
  raster.Resize(resize.width, resize.height, Paper);
  ASSERT_EQ(raster.Width(), resize.width);
  ASSERT_EQ(raster.Height(), resize.height);
  EXPECT_EQ(raster.TakeTouched(), (Rect{0, 0, resize.width, resize.height}));
  for (std::int32_t y = 0; y < resize.height; ++y) {
    for (std::int32_t x = 0; x < resize.width; ++x) {
      ASSERT_EQ(raster.At(x, y), x < 20 && y < 10 ? Marked(x, y) : Paper) << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, RasterResizeTest,
    ::testing::Values(ResizeCase{"Taller", 20, 700}, ResizeCase{"Shorter", 20, 4},
                      ResizeCase{"Wider", 33, 10}, ResizeCase{"WiderAndTaller", 300, 600},
                      ResizeCase{"NarrowerAndTaller", 7, 30},
                      ResizeCase{"NarrowerAndShorter", 7, 3}),
    [](const ::testing::TestParamInfo<ResizeCase>& info) { return info.param.name; });

// Memory with one pixel more than the raster asks for, which nothing is to write.
class GuardedMemory final : public PixelMemory {
 public:
  static constexpr std::uint32_t Guard = 0x12345678;

  struct Block final : PixelBlock {
    explicit Block(std::size_t count) : pixels(count + 1, Guard) {}
    std::uint32_t* Pixels() override { return pixels.data(); }
    std::vector<std::uint32_t> pixels;
  };

  std::unique_ptr<PixelBlock> Allocate(std::int32_t width, std::int32_t height) override {
    auto block = std::make_unique<Block>(static_cast<std::size_t>(width * height));
    newest = block.get();
    return block;
  }

  const Block* newest = nullptr;
};

// A fill reaches every pixel, of a raster of any size, and nothing past it.
TEST(RasterTest, FillTakesEveryPixel) {
  for (const std::int32_t width : {1, 255, 256, 257, 1000}) {
    GuardedMemory memory;
    Raster raster(Raster::Order::RedFirst, &memory);
    raster.Resize(width, 3, Paper);
    raster.Fill(Fill);
    for (std::int32_t y = 0; y < 3; ++y) {
      for (std::int32_t x = 0; x < width; ++x) {
        ASSERT_EQ(raster.At(x, y), Fill) << width << ": " << x << ", " << y;
      }
    }
    EXPECT_EQ(memory.newest->pixels.back(), GuardedMemory::Guard) << width;
  }
}

// A reset keeps nothing, at a new size as at the same.
TEST(RasterTest, ResetTakesTheBackgroundEverywhere) {
  Raster raster;
  raster.Resize(20, 10, Paper);
  raster.Fill(Fill);
  raster.Reset(30, 12, Ink);
  EXPECT_EQ(raster.At(0, 0), Ink);
  EXPECT_EQ(raster.At(29, 11), Ink);
  raster.Reset(30, 12, Paper);
  EXPECT_EQ(raster.At(3, 3), Paper);
  EXPECT_EQ(raster.TakeTouched(), (Rect{0, 0, 30, 12}));
}

// A platform's memory, such as a DIB section that its own drawing writes into too: the blocks it
// has made and those still alive.
class NotedMemory final : public PixelMemory {
 public:
  class Block final : public PixelBlock {
   public:
    Block(NotedMemory& memory, std::size_t count) : memory_(memory), pixels_(count) {
      ++memory_.alive;
    }
    ~Block() override { --memory_.alive; }
    std::uint32_t* Pixels() override { return pixels_.data(); }

   private:
    NotedMemory& memory_;
    std::vector<std::uint32_t> pixels_;
  };

  std::unique_ptr<PixelBlock> Allocate(std::int32_t width, std::int32_t height) override {
    auto block = std::make_unique<Block>(*this, static_cast<std::size_t>(width * height));
    newest = block->Pixels();
    return block;
  }

  int alive = 0;
  const std::uint32_t* newest = nullptr;
};

// The raster draws into the platform's memory; a new size takes a new block, into which the
// pixels that the sizes share are copied before the old block goes.
TEST(RasterTest, DrawsIntoTheMemoryGiven) {
  NotedMemory memory;
  Raster raster(Raster::Order::RedFirst, &memory);
  raster.Resize(20, 10, Paper);
  raster.FillRect({0, 0, 5, 5}, Fill);
  EXPECT_EQ(raster.Bytes(), reinterpret_cast<const std::uint8_t*>(memory.newest));

  raster.Resize(30, 10, Paper);
  EXPECT_EQ(raster.Bytes(), reinterpret_cast<const std::uint8_t*>(memory.newest));
  EXPECT_EQ(memory.alive, 1);
  EXPECT_EQ(raster.At(4, 4), Fill);
  EXPECT_EQ(raster.At(25, 4), Paper);
  raster.Resize(0, 0, Paper);
  EXPECT_EQ(memory.alive, 0) << "an empty image takes no memory";
}

}  // namespace
}  // namespace sotomin
