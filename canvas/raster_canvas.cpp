/*
 * Turns drawing in client coordinates into pixels of the raster, and decides when the changed
 * pixels go to the screen. Shapes pass through ToDevice, which scales and rounds their points into
 * one shared buffer, and the raster records the area they touch. Text is drawn by the platform's
 * RenderText, so its area is reported by hand. Flush gathers the touched area into pending_ and
 * hands that to Present, unless a batch holds it back.
 */
#include "canvas/raster_canvas.h"

#include <algorithm>
#include <cmath>

namespace sotomin {
namespace {

// A glyph may reach a pixel or two past its advance box.
constexpr std::int32_t GlyphOverhang = 2;

// Floor after adding a half sends halves up on both sides of zero: 2.5 gives 3 and -2.5 gives -2,
// so a shape's rounding does not change where it crosses the origin.
std::int32_t Snap(double device) {
  return static_cast<std::int32_t>(std::floor(device + 0.5));
}

bool IsEmpty(Rect rect) {
  return rect.width <= 0 || rect.height <= 0;
}

// An empty rectangle must not count: one at (0, 0) would stretch the result to the origin.
Rect Bounds(Rect one, Rect other) {
  if (IsEmpty(one)) {
    return other;
  }
  if (IsEmpty(other)) {
    return one;
  }
  const std::int32_t left = std::min(one.left, other.left);
  const std::int32_t top = std::min(one.top, other.top);
  return {left, top, std::max(one.left + one.width, other.left + other.width) - left,
          std::max(one.top + one.height, other.top + other.height) - top};
}

}  // namespace

RasterCanvas::RasterCanvas(Raster::Order order, TColor background, TColor fontColor,
                           PixelMemory* memory)
    : raster_(order, memory),
      background_(background),
      brushColor_(background),
      fontColor_(fontColor) {}

void RasterCanvas::Resize(std::int32_t clientWidth, std::int32_t clientHeight, double ratio,
                          TColor background, Keeping keeping) {
  BufferMoving();
  // Compared before ratio_ takes the new value below. Pixels drawn at another ratio have the wrong
  // scale, so they are not kept.
  const bool keepsPixels = keeping == Keeping::SharedPixels && ratio == ratio_;
  clientWidth = std::max(clientWidth, 0);
  clientHeight = std::max(clientHeight, 0);
  // A buffer the heap refuses throws before anything has changed: the platform's view of the
  // buffer it had stays good.
  const std::int32_t width = Snap(ratio * clientWidth);
  const std::int32_t height = Snap(ratio * clientHeight);
  if (keepsPixels) {
    raster_.Resize(width, height, background);
  } else {
    raster_.Reset(width, height, background);
  }
  clientWidth_ = clientWidth;
  clientHeight_ = clientHeight;
  ratio_ = ratio;
  // Even where pixels were kept, an added strip holds only background until a whole paint.
  stale_ = true;
  BufferMoved();
}

// The ratio in force is read anew: the window may have gone to another screen.
void RasterCanvas::Fit(std::int32_t clientWidth, std::int32_t clientHeight, Keeping keeping) {
  const double ratio = DeviceRatio();
  if (clientWidth != clientWidth_ || clientHeight != clientHeight_ || ratio != ratio_) {
    Resize(clientWidth, clientHeight, ratio, Background(), keeping);
  }
}

std::int32_t DeviceCoordinate(double ratio, std::int32_t client) {
  return Snap(ratio * client);
}

std::int32_t RasterCanvas::ToDevice(std::int32_t client) const {
  return DeviceCoordinate(ratio_, client);
}

// The size is the difference of the rounded corners, not a rounded size, so neighbours meet
// without gap or overlap: at 1.5, client columns 0 and 1 become device pixels 0 to 2 and 2 to 3.
Rect DeviceBounds(double ratio, Rect client) {
  const std::int32_t left = DeviceCoordinate(ratio, client.left);
  const std::int32_t top = DeviceCoordinate(ratio, client.top);
  return {left, top, DeviceCoordinate(ratio, client.left + client.width) - left,
          DeviceCoordinate(ratio, client.top + client.height) - top};
}

Rect RasterCanvas::ToDevice(Rect client) const {
  return DeviceBounds(ratio_, client);
}

// Rounds outwards: at 1.5, device pixels 1 to 2 give client 0 to 2.
Rect RasterCanvas::ToClient(Rect device) const {
  const auto left = static_cast<std::int32_t>(std::floor(device.left / ratio_));
  const auto top = static_cast<std::int32_t>(std::floor(device.top / ratio_));
  const auto right = static_cast<std::int32_t>(std::ceil((device.left + device.width) / ratio_));
  const auto bottom = static_cast<std::int32_t>(std::ceil((device.top + device.height) / ratio_));
  return {left, top, right - left, bottom - top};
}

std::int32_t RasterCanvas::DevicePenWidth(std::int32_t penWidth) const {
  return std::max(ToDevice(penWidth), 1);
}

// The span views devicePoints_, so it holds only until the next call.
std::span<const Point> RasterCanvas::ToDevice(std::span<const Point> points, double offset) {
  devicePoints_.resize(points.size());
  std::transform(points.begin(), points.end(), devicePoints_.begin(), [&](Point point) {
    return Point{Snap(ratio_ * point.x + offset), Snap(ratio_ * point.y + offset)};
  });
  return devicePoints_;
}

// A pen w pixels wide covers from w / 2 pixels (rounded down) left of its point, so its middle
// lies half a pixel right of the point when w is odd; the device pen's middle is to lie at the
// ratio times the client pen's.
double RasterCanvas::LineOffset(std::int32_t penWidth) const {
  // At ratio 2 a pen of 1 becomes 2 wide and moves by 1; at ratio 1 the offset is 0.
  return (ratio_ * (penWidth % 2) - DevicePenWidth(penWidth) % 2) / 2.0;
}

void RasterCanvas::Polygon(std::span<const Point> points) {
  // The fill takes no pen offset and comes first, so that the outline lies over its edges.
  raster_.FillPolygon(ToDevice(points, 0), brushColor_);
  raster_.StrokeLine(ToDevice(points, LineOffset(penWidth_)), true, DevicePenWidth(penWidth_),
                     penColor_);
}

void RasterCanvas::Polyline(std::span<const Point> points) {
  raster_.StrokeLine(ToDevice(points, LineOffset(penWidth_)), false, DevicePenWidth(penWidth_),
                     penColor_);
}

void RasterCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
  if (text.empty() || raster_.Width() == 0 || raster_.Height() == 0) {
    return;
  }
  const TextSize size = Extent(text);
  const Rect box = ToDevice(Rect{x, y, size.width, size.height});
  RenderText(box, text);
  // At 1.5 the overhang is 3 device pixels on each side.
  const std::int32_t overhang = DevicePenWidth(GlyphOverhang);
  raster_.Touch({box.left - overhang, box.top - overhang, box.width + 2 * overhang,
                 box.height + 2 * overhang});
}

void RasterCanvas::Flush() {
  if (batchDepth_ == 0) {
    PresentPending(true);
  }
}

void RasterCanvas::PresentPending(bool mayWait) {
  // TakeTouched empties the raster's record, so its area is merged into pending_ first. If Present
  // returns false, pending_ stays and goes out again with the next pixels.
  pending_ = Bounds(pending_, raster_.TakeTouched());
  if (!IsEmpty(pending_) && Present(pending_, mayWait)) {
    pending_ = {};
  }
}

}  // namespace sotomin
