/*
 * Turns drawing calls into data: the setters, shapes and text calls all pass through Record, which
 * widens the bounding box of the points and, if keepCalls_ is set, logs the call. Text is measured
 * with fixed sizes, so results depend on no font. Clear empties both log and box.
 */
#include "view/recording_canvas.h"

#include <algorithm>
#include <array>

namespace sotomin {

namespace {

constexpr std::int32_t CharacterWidth = 6;
constexpr std::int32_t LineHeight = 13;

// Characters, not bytes, of a UTF-8 text: continuation bytes do not count.
std::int32_t CharacterCount(const std::string& text) {
  // A two-byte character such as C3 A9 counts once, since A9 masks to 80.
  return static_cast<std::int32_t>(std::count_if(text.begin(), text.end(), [](char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  }));
}

}  // namespace

void RecordingCanvas::Clear() {
  calls_.clear();
  extent_ = {};
}

void RecordingCanvas::Record(Op op, std::int64_t value, std::span<const Point> points,
                             const std::string& text) {
  if (!points.empty()) {
    Extent extent = extent_;
    if (extent.empty) {
      // The first point seeds both corners; growing from a zero box would wrongly take in the
      // origin.
      extent = {.empty = false, .min = points.front(), .max = points.front()};
    }
    for (const Point& point : points) {
      extent.min = {std::min(extent.min.x, point.x), std::min(extent.min.y, point.y)};
      extent.max = {std::max(extent.max.x, point.x), std::max(extent.max.y, point.y)};
    }
    extent_ = extent;
  }
  if (keepCalls_) {
    // The points are copied because the span may view a temporary, like the array in TextOut.
    calls_.push_back({op, value, {points.begin(), points.end()}, text});
  }
}

void RecordingCanvas::SetPenWidth(std::int32_t width) {
  Record(Op::PenWidth, width);
}

void RecordingCanvas::SetPenColor(TColor color) {
  Record(Op::PenColor, color);
}

void RecordingCanvas::SetBrushColor(TColor color) {
  Record(Op::BrushColor, color);
}

void RecordingCanvas::SetFontColor(TColor color) {
  Record(Op::FontColor, color);
}

void RecordingCanvas::Polygon(std::span<const Point> points) {
  Record(Op::Polygon, 0, points);
}

void RecordingCanvas::Polyline(std::span<const Point> points) {
  Record(Op::Polyline, 0, points);
}

std::int32_t RecordingCanvas::TextWidth(const std::string& text) {
  const std::int32_t width = CharacterWidth * CharacterCount(text);
  Record(Op::TextWidth, width, {}, text);
  return width;
}

std::int32_t RecordingCanvas::TextHeight(const std::string& text) {
  Record(Op::TextHeight, LineHeight, {}, text);
  return LineHeight;
}

void RecordingCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
  // Only this one point widens the extent; the text's width and height do not.
  Record(Op::TextOut, 0, std::array{Point{x, y}}, text);
}

}  // namespace sotomin
