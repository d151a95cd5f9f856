#include "canvas/raster_canvas.h"

#include <algorithm>
#include <cmath>

namespace sotomin {

namespace {

std::int32_t Snap(double device) {
  return static_cast<std::int32_t>(std::floor(device + 0.5));
}

}  // namespace

RasterCanvas::RasterCanvas(Raster::Order order, TColor brushColor, TColor fontColor)
    : raster_(order), brushColor_(brushColor), fontColor_(fontColor) {}

void RasterCanvas::Resize(std::int32_t clientWidth, std::int32_t clientHeight, double ratio,
                          TColor background) {
  const bool newRatio = ratio != ratio_;
  clientWidth = std::max(clientWidth, 0);
  clientHeight = std::max(clientHeight, 0);
  // A raster the heap refuses throws before anything has changed.
  raster_.Resize(Snap(ratio * clientWidth), Snap(ratio * clientHeight), background);
  clientWidth_ = clientWidth;
  clientHeight_ = clientHeight;
  ratio_ = ratio;
  if (newRatio) {
    raster_.Fill(background);
  }
}

std::int32_t RasterCanvas::ToDevice(std::int32_t client) const {
  return Snap(ratio_ * client);
}

Rect RasterCanvas::ToDevice(Rect client) const {
  const std::int32_t left = ToDevice(client.left);
  const std::int32_t top = ToDevice(client.top);
  return {left, top, ToDevice(client.left + client.width) - left,
          ToDevice(client.top + client.height) - top};
}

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
  return (ratio_ * (penWidth % 2) - DevicePenWidth(penWidth) % 2) / 2.0;
}

void RasterCanvas::Polygon(std::span<const Point> points) {
  raster_.FillPolygon(ToDevice(points, 0), brushColor_);
  raster_.StrokeLine(ToDevice(points, LineOffset(penWidth_)), true, DevicePenWidth(penWidth_),
                     penColor_);
}

void RasterCanvas::Polyline(std::span<const Point> points) {
  raster_.StrokeLine(ToDevice(points, LineOffset(penWidth_)), false, DevicePenWidth(penWidth_),
                     penColor_);
}

}  // namespace sotomin
