#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "canvas/canvas.h"

namespace sotomin {

// Memory for a raster's pixels: width × height of them, row after row.
class PixelBlock {
 public:
  virtual ~PixelBlock() = default;
  virtual std::uint32_t* Pixels() = 0;
};

// Where a raster keeps its pixels: in memory of its own, unless a platform that draws into the
// same pixels with its own drawing (GDI's texts, into a DIB section) gives the memory.
class PixelMemory {
 public:
  // Throws std::bad_alloc when the memory is refused.
  virtual std::unique_ptr<PixelBlock> Allocate(std::int32_t width, std::int32_t height) = 0;

 protected:
  ~PixelMemory() = default;
};

// A client area's pixels, drawn in software where the platform's own drawing would not follow
// GDI's rules (a browser's canvas paths are always antialiased). Shapes follow those rules: a
// polygon's interior is the set of pixel centres inside it, its left and top edges included and its
// right and bottom ones left out; a pen one pixel wide is a line that leaves out its last point; a
// wider pen covers the band of its width around each segment and a disc of its width at each point.
class Raster {
 public:
  // How a pixel's four bytes lie in memory, row after row.
  enum class Order : std::uint8_t {
    RedFirst,   // red, green, blue, alpha: a web page's ImageData
    BlueFirst,  // blue, green, red, alpha: Qt's 32-bit image, a Windows bitmap
  };

  // The memory, if given, outlives the raster.
  explicit Raster(Order order = Order::RedFirst, PixelMemory* memory = nullptr);

  // The pixels that the old size and the new one share keep their colours; the others take the
  // background.
  void Resize(std::int32_t width, std::int32_t height, TColor background);
  // Every pixel takes the background, at the size given.
  void Reset(std::int32_t width, std::int32_t height, TColor background);
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  const std::uint8_t* Bytes() const;
  std::uint8_t* MutableBytes();
  TColor At(std::int32_t x, std::int32_t y) const;

  void Fill(TColor color);
  void FillPolygon(std::span<const Point> points, TColor color);
  // Joins each point to the next; a closed line joins the last point back to the first.
  void StrokeLine(std::span<const Point> points, bool closed, std::int32_t penWidth, TColor color);
  void FillRect(Rect rect, TColor color);

  // What was drawn since the last call, within the image; empty when nothing was.
  Rect TakeTouched();
  // Counts the rectangle as drawn, as far as it lies in the image.
  void Touch(Rect rect);

 private:
  // A block for a raster of that size; none for an empty one. Throws std::bad_alloc as the memory
  // does, before anything has changed.
  std::unique_ptr<PixelBlock> Allocate(std::int32_t width, std::int32_t height);
  // The raster is the block's, all of it to be shown.
  void Adopt(std::unique_ptr<PixelBlock> block, std::int32_t width, std::int32_t height);
  void Span(std::int32_t y, std::int32_t left, std::int32_t right, TColor color);
  void Plot(std::int32_t x, std::int32_t y, TColor color);
  void ThinSegment(Point from, Point to, TColor color);
  void WideSegment(Point from, Point to, std::int32_t penWidth, TColor color);
  void Disc(Point centre, std::int32_t penWidth, TColor color);
  std::uint32_t PixelOf(TColor color) const;

  // An edge of a polygon being filled, from its upper end down: where it crosses the scanline.
  struct Edge {
    Edge(Point upper, Point lower);
    void Step();                  // to the next scanline
    void StepTo(std::int32_t y);  // from its top to scanline y, within its scanlines

    std::int32_t top;
    std::int32_t bottom;  // the first scanline below it
    std::int64_t x;
    std::int64_t dy;
    std::int64_t whole = 0;  // dx = whole * dy + part, 0 <= part < dy
    std::int64_t part = 0;
    std::int64_t excess = 0;
  };

  Order order_;
  PixelMemory& memory_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::unique_ptr<PixelBlock> block_;
  std::uint32_t* pixels_ = nullptr;  // the block's
  // Kept between fills, so that a fill allocates nothing once they have grown.
  std::vector<Edge> edges_;
  std::vector<std::int64_t> crossings_;
  // The bounds of what was drawn, as half-open ranges.
  std::int32_t touchedLeft_ = 0;
  std::int32_t touchedTop_ = 0;
  std::int32_t touchedRight_ = 0;
  std::int32_t touchedBottom_ = 0;
};

}  // namespace sotomin
