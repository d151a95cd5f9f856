#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "canvas/canvas.h"
#include "ui/win32/gdi_object.h"
#include "ui/win32/native_window.h"
#include "ui/win32/windows_api.h"

namespace sotomin::ui::win32 {

// The canvas of a form. Inside the paint event it draws on the paint's device context; outside
// it, on the window's own device context (the forms' class gives each window one, CS_OWNDC),
// taken at the first such call and kept, so a drawing call has reached the window when it
// returns; once the window is gone, drawing does nothing. The pens and brushes that the drawing
// asks for are made at their first use and kept until the canvas goes: a board takes two pens
// and a brush for each fill colour.
class Win32Canvas final : public Canvas {
 public:
  // The window and the font belong to the form and outlive the canvas.
  Win32Canvas(const NativeWindow& window, HFONT font, TColor brushColor, TColor fontColor);

  // Routes the drawing to a paint's device context while it lives.
  class PaintScope {
   public:
    PaintScope(Win32Canvas& canvas, HDC paintDc);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

   private:
    Win32Canvas& canvas_;
    HDC previous_;
  };

  void SetPenWidth(std::int32_t width) override { penWidth_ = width; }
  void SetPenColor(TColor color) override { penColor_ = color; }
  void SetBrushColor(TColor color) override { brushColor_ = color; }
  void SetFontColor(TColor color) override { fontColor_ = color; }
  void Polygon(std::span<const Point> points) override;
  void Polyline(std::span<const Point> points) override;
  std::int32_t TextWidth(const std::string& text) override;
  std::int32_t TextHeight(const std::string& text) override;
  void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override;

 private:
  // Pens and brushes by what they draw. Few are in use at a time; past the capacity, the one
  // made first gives its place to the new one.
  template <typename Key>
  class ObjectCache {
   public:
    template <typename Make>
    HGDIOBJ Get(const Key& key, Make make);

   private:
    static constexpr std::size_t Capacity = 16;
    std::vector<std::pair<Key, GdiObject>> objects_;
    std::size_t oldest_ = 0;
  };
  struct PenKey {
    std::int32_t width = 0;
    TColor color = 0;
    friend bool operator==(const PenKey&, const PenKey&) = default;
  };

  template <typename Draw>
  void WithDc(Draw draw);
  HGDIOBJ Pen();
  HGDIOBJ Brush();
  SIZE TextExtent(const std::string& text);
  const std::vector<POINT>& ToPoints(std::span<const Point> points);

  const NativeWindow& window_;
  HFONT font_;
  HDC paintDc_ = nullptr;
  HDC windowDc_ = nullptr;
  std::int32_t penWidth_ = 1;
  TColor penColor_ = clBlack;
  TColor brushColor_;
  TColor fontColor_;
  std::vector<POINT> points_;
  ObjectCache<PenKey> pens_;
  ObjectCache<TColor> brushes_;
};

}  // namespace sotomin::ui::win32
