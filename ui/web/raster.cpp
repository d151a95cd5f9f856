#include "ui/web/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sotomin::ui::web {
namespace {

constexpr std::uint32_t Opaque = 0xFF000000u;

// In memory, little-endian, 0xAABBGGRR is the bytes red, green, blue, alpha.
std::uint32_t PixelOf(TColor color) {
  return Opaque | (color & 0x00FFFFFFu);
}

// The smallest integer not below numerator / denominator, for a positive denominator.
std::int64_t CeilDiv(std::int64_t numerator, std::int64_t denominator) {
  const std::int64_t quotient = numerator / denominator;
  return quotient + ((numerator % denominator) > 0 ? 1 : 0);
}

std::int32_t RoundHalfUp(double value) {
  return static_cast<std::int32_t>(std::floor(value + 0.5));
}

}  // namespace

void Raster::Resize(std::int32_t width, std::int32_t height, TColor background) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                 PixelOf(background));
  Touch({0, 0, width_, height_});
}

const std::uint8_t* Raster::Bytes() const {
  return reinterpret_cast<const std::uint8_t*>(pixels_.data());
}

std::uint8_t* Raster::MutableBytes() {
  return reinterpret_cast<std::uint8_t*>(pixels_.data());
}

TColor Raster::At(std::int32_t x, std::int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    return 0;
  }
  return pixels_[static_cast<std::size_t>(y) * width_ + x] & 0x00FFFFFFu;
}

void Raster::Fill(TColor color) {
  std::fill(pixels_.begin(), pixels_.end(), PixelOf(color));
  Touch({0, 0, width_, height_});
}

void Raster::FillRect(Rect rect, TColor color) {
  for (std::int32_t y = rect.top; y < rect.top + rect.height; ++y) {
    Span(y, rect.left, rect.left + rect.width, color);
  }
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
  const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
  std::fill(row + left, row + right, PixelOf(color));
  Touch({left, y, right - left, 1});
}

void Raster::Plot(std::int32_t x, std::int32_t y, TColor color) {
  Span(y, x, x + 1, color);
}

// Scanline by scanline, every edge crossing it gives the first pixel centre at or right of it;
// pairs of crossings bound the interior (the even-odd rule). An edge takes its upper end's
// scanline and not its lower end's, so a polygon leaves out its bottom row as it does its right
// column.
void Raster::FillPolygon(std::span<const Point> points, TColor color) {
  if (points.size() < 3) {
    return;
  }
  std::int32_t top = points.front().y;
  std::int32_t bottom = top;
  for (const Point& point : points) {
    top = std::min(top, point.y);
    bottom = std::max(bottom, point.y);
  }
  std::vector<std::int64_t> crossings;
  for (std::int32_t y = top; y < bottom; ++y) {
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      Point upper = points[i];
      Point lower = points[(i + 1) % points.size()];
      if (upper.y == lower.y) {
        continue;
      }
      if (upper.y > lower.y) {
        std::swap(upper, lower);
      }
      if (y < upper.y || y >= lower.y) {
        continue;
      }
      const std::int64_t dy = lower.y - upper.y;
      crossings.push_back(CeilDiv(
          std::int64_t{upper.x} * dy + std::int64_t{y - upper.y} * (lower.x - upper.x), dy));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      Span(y, static_cast<std::int32_t>(crossings[i]), static_cast<std::int32_t>(crossings[i + 1]),
           color);
    }
  }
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

// Bresenham's line without its last point. Where the line passes exactly between two pixels,
// lines going up or left take the second one, as GDI's do, so a line and its reverse light the
// same pixels.
void Raster::ThinSegment(Point from, Point to, TColor color) {
  const std::int32_t dx = to.x - from.x;
  const std::int32_t dy = to.y - from.y;
  const std::int32_t stepX = dx < 0 ? -1 : 1;
  const std::int32_t stepY = dy < 0 ? -1 : 1;
  const std::int32_t major = std::max(std::abs(dx), std::abs(dy));
  const std::int32_t minor = std::min(std::abs(dx), std::abs(dy));
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const bool bias = xMajor ? dy < 0 || (dy == 0 && dx < 0) : dx < 0;
  std::int32_t x = from.x;
  std::int32_t y = from.y;
  std::int32_t error = 2 * minor - major;
  for (std::int32_t i = 0; i < major; ++i) {
    Plot(x, y, color);
    if (error > 0 || (error == 0 && bias)) {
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
  for (std::int32_t dy = first; dy < first + penWidth; ++dy) {
    for (std::int32_t dx = first; dx < first + penWidth; ++dx) {
      if ((dx - middle) * (dx - middle) + (dy - middle) * (dy - middle) <= radiusSquared) {
        Plot(centre.x + dx, centre.y + dy, color);
      }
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

}  // namespace sotomin::ui::web
