#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas/canvas.h"

namespace sotomin {

// A canvas that draws nothing and keeps every call, for tests and tools. Text is measured as the
// 13-pixel MS Sans Serif would: 6 pixels a character, 13 high.
class RecordingCanvas : public Canvas {
 public:
  enum class Op : std::uint8_t {
    PenWidth,
    PenColor,
    BrushColor,
    FontColor,
    Polygon,
    Polyline,
    TextWidth,
    TextHeight,
    TextOut,
    Flush
  };

  struct Call {
    Op op;
    std::int64_t value = 0;     // width or colour for the setters
    std::vector<Point> points;  // shapes; a text's position is points[0]
    std::string text;
  };

  void SetPenWidth(std::int32_t width) override;
  void SetPenColor(TColor color) override;
  void SetBrushColor(TColor color) override;
  void SetFontColor(TColor color) override;
  void Polygon(std::span<const Point> points) override;
  void Polyline(std::span<const Point> points) override;
  std::int32_t TextWidth(const std::string& text) override;
  std::int32_t TextHeight(const std::string& text) override;
  void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override;
  void Flush() override;

  // The smallest rectangle that holds every point drawn (shapes and text positions) since the
  // last Clear; empty when nothing was drawn.
  struct Extent {
    bool empty = true;
    Point min;
    Point max;
  };

  const std::vector<Call>& calls() const { return calls_; }
  const Extent& DrawnExtent() const { return extent_; }
  // A long run that only asks where the drawing went can stop keeping the calls themselves.
  void KeepCalls(bool keep) { keepCalls_ = keep; }
  void Clear();

 private:
  void Record(Op op, std::int64_t value, std::span<const Point> points = {},
              const std::string& text = {});
  void Widen(std::span<const Point> points);

  std::vector<Call> calls_;
  Extent extent_;
  bool keepCalls_ = true;
};

}  // namespace sotomin
