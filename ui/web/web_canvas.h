#pragma once

#include <cstdint>
#include <string>

#include "canvas/canvas.h"
#include "canvas/raster_canvas.h"

namespace sotomin::ui::web {

// The canvas of a form: it draws into an image of the client area's device pixels, at the page's
// device pixel ratio, which every paint reads anew; the page's canvas has as many. The shapes are
// the software raster's, the texts the page's, drawn at the device's resolution. Outside the
// paint event what was drawn goes to the screen when the canvas is flushed; the paint event's
// goes there at its end.
class WebCanvas final : public RasterCanvas {
 public:
  // The canvas of the form of that number.
  WebCanvas(std::int32_t form, TColor background);

  TColor Background() const { return background_; }
  // An image for the client size at the page's ratio in force.
  void Fit(std::int32_t clientWidth, std::int32_t clientHeight);

  // Routes the drawing to the image alone while it lives; the paint's end shows all of it. The
  // paint reads the page's ratio as it begins.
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

  std::int32_t TextWidth(const std::string& text) override;
  std::int32_t TextHeight(const std::string& text) override;
  void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override;
  // Puts the touched part of the image on the screen.
  void Flush() override;

 private:
  void Extent(const std::string& text, std::int32_t* size) const;

  std::int32_t form_;
  TColor background_;
  bool painting_ = false;
};

}  // namespace sotomin::ui::web
