#include "ui/win32/win32_canvas.h"

#include <utility>

#include "ui/win32/text.h"

namespace sotomin::ui::win32 {

Win32Canvas::Win32Canvas(const NativeWindow& window, HFONT font, TColor brushColor,
                         TColor fontColor)
    : window_(window), font_(font), brushColor_(brushColor), fontColor_(fontColor) {}

Win32Canvas::PaintScope::PaintScope(Win32Canvas& canvas, HDC paintDc)
    : canvas_(canvas), previous_(std::exchange(canvas.paintDc_, paintDc)) {}

Win32Canvas::PaintScope::~PaintScope() {
  canvas_.paintDc_ = previous_;
}

template <typename Key>
template <typename Make>
HGDIOBJ Win32Canvas::ObjectCache<Key>::Get(const Key& key, Make make) {
  for (const auto& [made, object] : objects_) {
    if (made == key) {
      return object.get();
    }
  }
  GdiObject object(make());
  const HGDIOBJ handle = object.get();
  if (handle == nullptr) {
    return nullptr;  // drawn with what the device context holds, as without a cache
  }
  if (objects_.size() < Capacity) {
    objects_.emplace_back(key, std::move(object));
  } else {
    // Nothing is left selected between two calls, so the oldest can go at once.
    objects_[oldest_] = {key, std::move(object)};
    oldest_ = (oldest_ + 1) % Capacity;
  }
  return handle;
}

// The own device context is the window's for its whole life, and the system keeps its clipping
// up to date as the window and its controls move: it is never released.
template <typename Draw>
void Win32Canvas::WithDc(Draw draw) {
  if (paintDc_ != nullptr) {
    draw(paintDc_);
    return;
  }
  if (window_.Window() == nullptr) {
    return;  // GetDC would give the screen's
  }
  if (windowDc_ == nullptr) {
    windowDc_ = GetDC(window_.Window());
  }
  if (windowDc_ != nullptr) {
    draw(windowDc_);
  }
}

HGDIOBJ Win32Canvas::Pen() {
  return pens_.Get({penWidth_, penColor_},
                   [this] { return CreatePen(PS_SOLID, penWidth_, penColor_); });
}

HGDIOBJ Win32Canvas::Brush() {
  return brushes_.Get(brushColor_, [this] { return CreateSolidBrush(brushColor_); });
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
    const SelectedObject selectedPen(dc, Pen());
    const SelectedObject selectedBrush(dc, Brush());
    ::Polygon(dc, vertices.data(), static_cast<int>(vertices.size()));
  });
}

void Win32Canvas::Polyline(std::span<const Point> points) {
  const std::vector<POINT>& vertices = ToPoints(points);
  WithDc([&](HDC dc) {
    const SelectedObject selectedPen(dc, Pen());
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
