#pragma once

#include <span>
#include <string>
#include <vector>

#include "ui/win32/native_window.h"
#include "ui/win32/windows_api.h"
#include "view/canvas.h"

namespace sotomin::ui::win32 {

// The canvas of a form. Inside the paint event it draws on the paint's device context; outside
// it, each call takes the window's device context for itself, so a drawing call has reached the
// window when it returns; once the window is gone, drawing does nothing. The pen and brush of a
// call are made for it and deleted after it.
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
  template <typename Draw>
  void WithDc(Draw draw);
  SIZE TextExtent(const std::string& text);
  const std::vector<POINT>& ToPoints(std::span<const Point> points);

  const NativeWindow& window_;
  HFONT font_;
  HDC paintDc_ = nullptr;
  std::int32_t penWidth_ = 1;
  TColor penColor_ = clBlack;
  TColor brushColor_;
  TColor fontColor_;
  std::vector<POINT> points_;
};

}  // namespace sotomin::ui::win32
