#include "ui/win32/win32_canvas.h"

#include <utility>

#include "ui/win32/gdi_object.h"
#include "ui/win32/text.h"

namespace sotomin::ui::win32 {
namespace {

// The window's device context for one drawing call.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_ != nullptr) {
      ReleaseDC(window_, dc_);
    }
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;

  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

}  // namespace

Win32Canvas::Win32Canvas(const NativeWindow& window, HFONT font, TColor brushColor,
                         TColor fontColor)
    : window_(window), font_(font), brushColor_(brushColor), fontColor_(fontColor) {}

Win32Canvas::PaintScope::PaintScope(Win32Canvas& canvas, HDC paintDc)
    : canvas_(canvas), previous_(std::exchange(canvas.paintDc_, paintDc)) {}

Win32Canvas::PaintScope::~PaintScope() {
  canvas_.paintDc_ = previous_;
}

template <typename Draw>
void Win32Canvas::WithDc(Draw draw) {
  if (paintDc_ != nullptr) {
    draw(paintDc_);
    return;
  }
  if (window_.Window() == nullptr) {
    return;  // GetDC would give the screen's
  }
  const WindowDc dc(window_.Window());
  if (dc.get() != nullptr) {
    draw(dc.get());
  }
}

const std::vector<POINT>& Win32Canvas::ToPoints(std::span<const Point> points) {
  points_.clear();
  for (const Point& point : points) {
    points_.push_back(POINT{point.x, point.y});
  }
  return points_;
}

void Win32Canvas::Polygon(std::span<const Point> points) {
  const std::vector<POINT>& vertices = ToPoints(points);
  WithDc([&](HDC dc) {
    const GdiObject pen(CreatePen(PS_SOLID, penWidth_, penColor_));
    const GdiObject brush(CreateSolidBrush(brushColor_));
    const SelectedObject selectedPen(dc, pen.get());
    const SelectedObject selectedBrush(dc, brush.get());
    ::Polygon(dc, vertices.data(), static_cast<int>(vertices.size()));
  });
}

void Win32Canvas::Polyline(std::span<const Point> points) {
  const std::vector<POINT>& vertices = ToPoints(points);
  WithDc([&](HDC dc) {
    const GdiObject pen(CreatePen(PS_SOLID, penWidth_, penColor_));
    const SelectedObject selectedPen(dc, pen.get());
    ::Polyline(dc, vertices.data(), static_cast<int>(vertices.size()));
  });
}

SIZE Win32Canvas::TextExtent(const std::string& text) {
  SIZE size{};
  const std::wstring wide = Widen(text);
  WithDc([&](HDC dc) {
    const SelectedObject selectedFont(dc, font_);
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  });
  return size;
}

std::int32_t Win32Canvas::TextWidth(const std::string& text) {
  return TextExtent(text).cx;
}

std::int32_t Win32Canvas::TextHeight(const std::string& text) {
  return TextExtent(text).cy;
}

void Win32Canvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
  const std::wstring wide = Widen(text);
  WithDc([&](HDC dc) {
    const SelectedObject selectedFont(dc, font_);
    SetTextColor(dc, fontColor_);
    // The text stands on the brush colour, the cell's fill.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, brushColor_);
    TextOutW(dc, x, y, wide.c_str(), static_cast<int>(wide.size()));
  });
}

}  // namespace sotomin::ui::win32
