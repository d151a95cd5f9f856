#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace sotomin {

// A colour as 0x00BBGGRR: red in the low byte.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clGray = 0x00808080;
inline constexpr TColor clRed = 0x000000FF;

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;

  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;

  friend bool operator==(const Rect&, const Rect&) = default;
};

// The drawing surface of the main window: exactly what the board painting uses. A property set
// holds for the drawing calls that follow it. Drawn outside the paint event, shapes and texts
// go to the screen when the canvas is flushed; the paint event's drawing goes there at the
// paint's end.
class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void SetPenWidth(std::int32_t width) = 0;
  virtual void SetPenColor(TColor color) = 0;
  virtual void SetBrushColor(TColor color) = 0;
  virtual void SetFontColor(TColor color) = 0;
  // Fills the closed shape with the brush and outlines all its edges with the pen.
  virtual void Polygon(std::span<const Point> points) = 0;
  // Joins each point to the next with the pen; the last is not joined back to the first.
  virtual void Polyline(std::span<const Point> points) = 0;
  virtual std::int32_t TextWidth(const std::string& text) = 0;
  virtual std::int32_t TextHeight(const std::string& text) = 0;
  // Draws the text with its top-left corner at (x, y), on the brush colour.
  virtual void TextOut(std::int32_t x, std::int32_t y, const std::string& text) = 0;
  // Sends what was drawn since the last flush to the screen: a caller flushes once it has drawn
  // what belongs together, and the window is updated once for all of it (the form's Canvas says
  // when the screen shows it). A canvas that draws straight on the window has nothing to do.
  virtual void Flush() {}
};

}  // namespace sotomin
