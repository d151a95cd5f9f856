#pragma once

#include <cstdint>
#include <string>

#include "canvas/canvas.h"
#include "canvas/raster_canvas.h"

namespace sotomin::ui::web {

// The canvas of a form: its buffer is at the ratio of the screen's pixels to the form's (the
// page's device pixel ratio times the scale the form is shown at), which every paint reads anew,
// and the page's canvas has as many pixels. The texts are the page's, drawn at the screen's
// resolution. The buffer's changed pixels go to the page's canvas at once.
class WebCanvas final : public RasterCanvas {
 public:
  // The canvas of the form of that number.
  WebCanvas(std::int32_t form, TColor background);

 private:
  double DeviceRatio() const override;
  TextSize Extent(const std::string& text) override;
  void RenderText(Rect box, const std::string& text) override;
  bool Present(Rect device, bool mayWait) override;

  std::int32_t form_;
};

}  // namespace sotomin::ui::web
