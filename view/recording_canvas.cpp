#include "view/recording_canvas.h"

#include <algorithm>
#include <array>
#include <utility>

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

RecordingCanvas::Call MakeCall(RecordingCanvas::Op op, std::int64_t value,
                               std::span<const Point> points = {}, std::string text = {}) {
  return {op, value, {points.begin(), points.end()}, std::move(text)};
}

}  // namespace

void RecordingCanvas::SetPenWidth(std::int32_t width) {
  calls_.push_back(MakeCall(Op::PenWidth, width));
}

void RecordingCanvas::SetPenColor(TColor color) {
  calls_.push_back(MakeCall(Op::PenColor, color));
}

void RecordingCanvas::SetBrushColor(TColor color) {
  calls_.push_back(MakeCall(Op::BrushColor, color));
}

void RecordingCanvas::SetFontColor(TColor color) {
  calls_.push_back(MakeCall(Op::FontColor, color));
}

void RecordingCanvas::Polygon(std::span<const Point> points) {
  calls_.push_back(MakeCall(Op::Polygon, 0, points));
}

void RecordingCanvas::Polyline(std::span<const Point> points) {
  calls_.push_back(MakeCall(Op::Polyline, 0, points));
}

std::int32_t RecordingCanvas::TextWidth(const std::string& text) {
  const std::int32_t width = CharacterWidth * CharacterCount(text);
  calls_.push_back(MakeCall(Op::TextWidth, width, {}, text));
  return width;
}

std::int32_t RecordingCanvas::TextHeight(const std::string& text) {
  calls_.push_back(MakeCall(Op::TextHeight, LineHeight, {}, text));
  return LineHeight;
}

void RecordingCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
  calls_.push_back(MakeCall(Op::TextOut, 0, std::array{Point{x, y}}, text));
}

}  // namespace sotomin
