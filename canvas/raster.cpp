#include "canvas/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sotomin {
namespace {

constexpr std::uint32_t Opaque = 0xFF000000u;

// Red and blue trade places: 0x00BBGGRR and 0x00RRGGBB.
std::uint32_t SwapRedAndBlue(std::uint32_t color) {
  return (color & 0x0000FF00u) | ((color & 0xFFu) << 16) | ((color >> 16) & 0xFFu);
}

std::int32_t RoundHalfUp(double value) {
  return static_cast<std::int32_t>(std::floor(value + 0.5));
}

// The pixels are only ever written before they are read: the memory need not be cleared.
class HeapBlock final : public PixelBlock {
 public:
  explicit HeapBlock(std::size_t count) : pixels_(new std::uint32_t[count]) {}
  std::uint32_t* Pixels() override { return pixels_.get(); }

 private:
  std::unique_ptr<std::uint32_t[]> pixels_;
};

class HeapMemory final : public PixelMemory {
 public:
  std::unique_ptr<PixelBlock> Allocate(std::int32_t width, std::int32_t height) override {
    return std::make_unique<HeapBlock>(static_cast<std::size_t>(width) *
                                       static_cast<std::size_t>(height));
  }
};

PixelMemory& OwnMemory() {
  static HeapMemory memory;
  return memory;
}

// The pixels all take one value: a short run written pixel by pixel, then copied onto the rest
// in doubling lengths. A copy is a library call that runs at the memory's speed where a store
// loop would not (WebAssembly without bulk memory, GCC at -O2).
void FillPixels(std::uint32_t* begin, std::uint32_t* end, std::uint32_t pixel) {
  constexpr std::ptrdiff_t Run = 256;
  const std::ptrdiff_t count = end - begin;
  std::fill(begin, begin + std::min(count, Run), pixel);
  for (std::ptrdiff_t done = Run; done < count; done *= 2) {
    std::copy(begin, begin + std::min(done, count - done), begin + done);
  }
}

}  // namespace

Raster::Raster(Order order, PixelMemory* memory)
    : order_(order), memory_(memory != nullptr ? *memory : OwnMemory()) {}

// In memory, little-endian, 0xAABBGGRR is the bytes red, green, blue, alpha.
std::uint32_t Raster::PixelOf(TColor color) const {
  color &= 0x00FFFFFFu;
  return Opaque | (order_ == Order::RedFirst ? color : SwapRedAndBlue(color));
}

// Each pixel is written once: the shared corner copied (in one piece where the rows lie end to
// end in both blocks), the rest filled.
void Raster::Resize(std::int32_t width, std::int32_t height, TColor background) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) {
    return;
  }
  std::unique_ptr<PixelBlock> resized = Allocate(width, height);
  std::uint32_t* pixels = resized != nullptr ? resized->Pixels() : nullptr;
  const std::uint32_t pixel = PixelOf(background);
  const std::int32_t keptWidth = std::min(width, width_);
  const std::int32_t keptHeight = std::min(height, height_);
  if (keptWidth == width && keptWidth == width_) {
    std::copy(pixels_, pixels_ + static_cast<std::ptrdiff_t>(width) * keptHeight, pixels);
  } else {
    for (std::int32_t y = 0; y < keptHeight; ++y) {
      const std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * width_;
      std::uint32_t* resizedRow = pixels + static_cast<std::ptrdiff_t>(y) * width;
      std::copy(row, row + keptWidth, resizedRow);
      std::fill(resizedRow + keptWidth, resizedRow + width, pixel);
    }
  }
  FillPixels(pixels + static_cast<std::ptrdiff_t>(keptHeight) * width,
             pixels + static_cast<std::ptrdiff_t>(height) * width, pixel);
  Adopt(std::move(resized), width, height);
}

void Raster::Reset(std::int32_t width, std::int32_t height, TColor background) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width != width_ || height != height_) {
    Adopt(Allocate(width, height), width, height);
  }
  Fill(background);
}

std::unique_ptr<PixelBlock> Raster::Allocate(std::int32_t width, std::int32_t height) {
  return width > 0 && height > 0 ? memory_.Allocate(width, height) : nullptr;
}

void Raster::Adopt(std::unique_ptr<PixelBlock> block, std::int32_t width, std::int32_t height) {
  block_ = std::move(block);
  pixels_ = block_ != nullptr ? block_->Pixels() : nullptr;
  width_ = width;
  height_ = height;
  Touch({0, 0, width_, height_});
}

const std::uint8_t* Raster::Bytes() const {
  return reinterpret_cast<const std::uint8_t*>(pixels_);
}

std::uint8_t* Raster::MutableBytes() {
  return reinterpret_cast<std::uint8_t*>(pixels_);
}

TColor Raster::At(std::int32_t x, std::int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    return 0;
  }
  const std::uint32_t pixel = pixels_[static_cast<std::size_t>(y) * width_ + x] & 0x00FFFFFFu;
  return order_ == Order::RedFirst ? pixel : SwapRedAndBlue(pixel);
}

void Raster::Fill(TColor color) {
  FillPixels(pixels_, pixels_ + static_cast<std::ptrdiff_t>(width_) * height_, PixelOf(color));
  Touch({0, 0, width_, height_});
}

void Raster::FillRect(Rect rect, TColor color) {
  for (std::int32_t y = rect.top; y < rect.top + rect.height; ++y) {
    Span(y, rect.left, rect.left + rect.width, color);
  }
  Touch(rect);
}

void Raster::Span(std::int32_t y, std::int32_t left, std::int32_t right, TColor color) {
  if (y < 0 || y >= height_) {
    return;
  }
  left = std::max(left, 0);
  right = std::min(right, width_);
  if (left >= right) {
    return;
  }
  std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * width_;
  std::fill(row + left, row + right, PixelOf(color));
}

void Raster::Plot(std::int32_t x, std::int32_t y, TColor color) {
  Span(y, x, x + 1, color);
}

// Scanline by scanline, every edge crossing it gives the first pixel centre at or right of it;
// pairs of crossings bound the interior (the even-odd rule). An edge takes its upper end's
// scanline and not its lower end's, so a polygon leaves out its bottom row as it does its right
// column. Each edge steps its crossing down the scanlines without dividing.
void Raster::FillPolygon(std::span<const Point> points, TColor color) {
  if (points.size() < 3) {
    return;
  }
  edges_.clear();
  Point least = points.front();
  Point most = least;
  for (std::size_t i = 0; i < points.size(); ++i) {
    Point upper = points[i];
    Point lower = points[(i + 1) % points.size()];
    least = {std::min(least.x, upper.x), std::min(least.y, upper.y)};
    most = {std::max(most.x, upper.x), std::max(most.y, upper.y)};
    if (upper.y == lower.y) {
      continue;
    }
    if (upper.y > lower.y) {
      std::swap(upper, lower);
    }
    edges_.push_back(Edge(upper, lower));
  }
  const std::int32_t top = std::max(least.y, 0);
  const std::int32_t bottom = std::min(most.y, height_);
  for (Edge& edge : edges_) {
    edge.StepTo(top);
  }
  for (std::int32_t y = top; y < bottom; ++y) {
    crossings_.clear();
    for (Edge& edge : edges_) {
      if (y >= edge.top && y < edge.bottom) {
        crossings_.push_back(edge.x);
        edge.Step();
      }
    }
    // A handful of crossings: sorted by insertion.
    for (std::size_t i = 1; i < crossings_.size(); ++i) {
      for (std::size_t j = i; j > 0 && crossings_[j] < crossings_[j - 1]; --j) {
        std::swap(crossings_[j], crossings_[j - 1]);
      }
    }
    for (std::size_t i = 0; i + 1 < crossings_.size(); i += 2) {
      Span(y, static_cast<std::int32_t>(std::clamp<std::int64_t>(crossings_[i], 0, width_)),
           static_cast<std::int32_t>(std::clamp<std::int64_t>(crossings_[i + 1], 0, width_)),
           color);
    }
  }
  Touch({least.x, least.y, most.x - least.x + 1, most.y - least.y});
}

// At scanline y the crossing is the least x with x * dy >= upper.x * dy + (y - top) * dx; the
// excess, x * dy minus that, stays in [0, dy).
Raster::Edge::Edge(Point upper, Point lower)
    : top(upper.y), bottom(lower.y), x(upper.x), dy(lower.y - upper.y) {
  const std::int64_t dx = std::int64_t{lower.x} - upper.x;
  whole = dx >= 0 ? dx / dy : -((-dx + dy - 1) / dy);
  part = dx - whole * dy;
}

void Raster::Edge::Step() {
  if (part > excess) {
    x += whole + 1;
    excess = dy - (part - excess);
  } else {
    x += whole;
    excess -= part;
  }
}

void Raster::Edge::StepTo(std::int32_t y) {
  const std::int32_t first = std::max(top, std::min(y, bottom));
  for (std::int32_t line = top; line < first; ++line) {
    Step();
  }
  top = first;
}

void Raster::StrokeLine(std::span<const Point> points, bool closed, std::int32_t penWidth,
                        TColor color) {
  if (points.empty()) {
    return;
  }
  const std::size_t segments = closed ? points.size() : points.size() - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const Point from = points[i];
    const Point to = points[(i + 1) % points.size()];
    if (penWidth <= 1) {
      ThinSegment(from, to, color);
    } else {
      WideSegment(from, to, penWidth, color);
    }
  }
  if (penWidth > 1) {
    for (const Point& point : points) {
      Disc(point, penWidth, color);
    }
  }
}

// Bresenham's line without its last point. Where the line passes exactly between two pixels, it
// steps early when it runs mostly across and goes up, or mostly down and goes left, as GDI's
// lines do.
void Raster::ThinSegment(Point from, Point to, TColor color) {
  const std::int32_t dx = to.x - from.x;
  const std::int32_t dy = to.y - from.y;
  const std::int32_t stepX = dx < 0 ? -1 : 1;
  const std::int32_t stepY = dy < 0 ? -1 : 1;
  const std::int32_t major = std::max(std::abs(dx), std::abs(dy));
  const std::int32_t minor = std::min(std::abs(dx), std::abs(dy));
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const bool bias = xMajor ? dy < 0 || (dy == 0 && dx < 0) : dx < 0;
  Touch({std::min(from.x, to.x), std::min(from.y, to.y), std::abs(dx) + 1, std::abs(dy) + 1});
  std::int32_t x = from.x;
  std::int32_t y = from.y;
  std::int32_t error = 2 * minor - major;
  // The pixels of a row are drawn together, as one span from runStart to x.
  std::int32_t runStart = x;
  for (std::int32_t i = 0; i < major; ++i) {
    const bool stepsMinor = error > 0 || (error == 0 && bias);
    if (!xMajor) {
      Plot(x, y, color);
    } else if (stepsMinor || i == major - 1) {
      Span(y, std::min(runStart, x), std::max(runStart, x) + 1, color);
      runStart = x + stepX;
    }
    if (stepsMinor) {
      (xMajor ? y : x) += xMajor ? stepY : stepX;
      error -= 2 * major;
    }
    (xMajor ? x : y) += xMajor ? stepX : stepY;
    error += 2 * minor;
  }
}

// The band of the pen's width around the segment, as a quadrilateral whose corners are rounded
// to pixels; its width is split into a narrow and a wide half where it is odd in pixels.
void Raster::WideSegment(Point from, Point to, std::int32_t penWidth, TColor color) {
  const std::int32_t dx = to.x - from.x;
  const std::int32_t dy = to.y - from.y;
  if (dx == 0 && dy == 0) {
    return;
  }
  if (dy == 0) {
    const std::int32_t top = from.y - penWidth / 2;
    FillRect({std::min(from.x, to.x), top, std::abs(dx), penWidth}, color);
    return;
  }
  if (dx == 0) {
    const std::int32_t left = from.x - penWidth / 2;
    FillRect({left, std::min(from.y, to.y), penWidth, std::abs(dy)}, color);
    return;
  }
  const double length = std::hypot(dx, dy);
  const double widthX = penWidth * std::abs(dy) / length;
  const double widthY = penWidth * std::abs(dx) / length;
  Point narrow{RoundHalfUp(widthX / 2), RoundHalfUp(widthY / 2)};
  Point wide{RoundHalfUp((widthX + 1) / 2), RoundHalfUp((widthY + 1) / 2)};
  if (dx < 0) {
    wide.y = -wide.y;
    narrow.y = -narrow.y;
  }
  if (dy < 0) {
    std::swap(narrow, wide);
    narrow.x = -narrow.x;
    wide.x = -wide.x;
  }
  const Point band[] = {{from.x - narrow.x, from.y + narrow.y},
                        {from.x + wide.x, from.y - wide.y},
                        {to.x + wide.x, to.y - wide.y},
                        {to.x - narrow.x, to.y + narrow.y}};
  FillPolygon(band, color);
}

// The pen's round end: a disc of its width, centred where a band of that width is.
void Raster::Disc(Point centre, std::int32_t penWidth, TColor color) {
  const std::int32_t first = -(penWidth / 2);
  const double middle = first + (penWidth - 1) / 2.0;
  const double radiusSquared = penWidth * penWidth / 4.0 - 0.5;
  Touch({centre.x + first, centre.y + first, penWidth, penWidth});
  for (std::int32_t dy = first; dy < first + penWidth; ++dy) {
    // A row of the disc is symmetric about its middle: from the first pixel inside to its mirror.
    std::int32_t dx = first;
    while (dx <= middle &&
           (dx - middle) * (dx - middle) + (dy - middle) * (dy - middle) > radiusSquared) {
      ++dx;
    }
    const auto mirror = static_cast<std::int32_t>(2 * middle) - dx;
    if (dx <= mirror) {
      Span(centre.y + dy, centre.x + dx, centre.x + mirror + 1, color);
    }
  }
}

Rect Raster::TakeTouched() {
  const Rect touched{touchedLeft_, touchedTop_, touchedRight_ - touchedLeft_,
                     touchedBottom_ - touchedTop_};
  touchedLeft_ = touchedTop_ = touchedRight_ = touchedBottom_ = 0;
  return touched;
}

void Raster::Touch(Rect rect) {
  const std::int32_t right = std::min(rect.left + rect.width, width_);
  const std::int32_t bottom = std::min(rect.top + rect.height, height_);
  rect.left = std::max(rect.left, 0);
  rect.top = std::max(rect.top, 0);
  rect.width = right - rect.left;
  rect.height = bottom - rect.top;
  if (rect.width <= 0 || rect.height <= 0) {
    return;
  }
  if (touchedRight_ <= touchedLeft_ || touchedBottom_ <= touchedTop_) {
    touchedLeft_ = rect.left;
    touchedTop_ = rect.top;
    touchedRight_ = rect.left + rect.width;
    touchedBottom_ = rect.top + rect.height;
    return;
  }
  touchedLeft_ = std::min(touchedLeft_, rect.left);
  touchedTop_ = std::min(touchedTop_, rect.top);
  touchedRight_ = std::max(touchedRight_, rect.left + rect.width);
  touchedBottom_ = std::max(touchedBottom_, rect.top + rect.height);
}

}  // namespace sotomin
