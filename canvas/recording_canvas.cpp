#include "canvas/recording_canvas.h"

#include <algorithm>
#include <array>

namespace sotomin {

namespace {

constexpr std::int32_t CharacterWidth = 6;
constexpr std::int32_t LineHeight = 13;

// Characters, not bytes, of a UTF-8 text: continuation bytes do not count.
std::int32_t CharacterCount(const std::string& text) {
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
    Widen(points);
  }
  if (keepCalls_) {
    calls_.push_back({op, value, {points.begin(), points.end()}, text});
  }
}

// Plain values rather than std::min and std::max, which take their operands by reference: this
// runs for every point painted, and under the address sanitizer a local whose address is taken
// costs a guarded stack slot on every call.
void RecordingCanvas::Widen(std::span<const Point> points) {
  const Point lowest = extent_.empty ? points.front() : extent_.min;
  const Point highest = extent_.empty ? points.front() : extent_.max;
  std::int32_t left = lowest.x;
  std::int32_t top = lowest.y;
  std::int32_t right = highest.x;
  std::int32_t bottom = highest.y;
  for (const Point point : points) {
    left = point.x < left ? point.x : left;
    top = point.y < top ? point.y : top;
    right = point.x > right ? point.x : right;
    bottom = point.y > bottom ? point.y : bottom;
  }
  extent_ = {.empty = false, .min = {left, top}, .max = {right, bottom}};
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
  Record(Op::TextOut, 0, std::array{Point{x, y}}, text);
}

void RecordingCanvas::Flush() {
  Record(Op::Flush, 0);
}

}  // namespace sotomin
