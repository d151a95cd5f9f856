#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "canvas/canvas.h"
#include "canvas/raster.h"

namespace sotomin::ui::web {

class WebForm;

// The canvas of a form: it draws into the client area's image, and every drawing call outside
// the paint event puts what it touched on the screen before it returns; the paint event's are put
// there at its end.
class WebCanvas final : public Canvas {
 public:
  WebCanvas(const WebForm& form, TColor background);

  Raster& Image() { return raster_; }
  const Raster& Image() const { return raster_; }
  TColor Background() const { return background_; }

  // Routes the drawing to the image alone while it lives; the paint's end shows all of it.
  class PaintScope {
   public:
    explicit PaintScope(WebCanvas& canvas);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

   private:
    WebCanvas& canvas_;
    bool outer_;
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

  // Puts the touched part of the image on the screen.
  void Show();

 private:
  bool Drawable() const;
  void Extent(const std::string& text, std::int32_t* size) const;

  const WebForm& form_;
  Raster raster_;
  TColor background_;
  bool painting_ = false;
  std::int32_t penWidth_ = 1;
  TColor penColor_ = clBlack;
  TColor brushColor_;
  TColor fontColor_ = clBlack;
};

}  // namespace sotomin::ui::web
