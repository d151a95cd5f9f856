/*
 * Joins the raster canvas to the page: the page measures the text and draws it straight into the
 * raster's bytes, and changed areas go from there to the form's canvas. Every call names the form
 * by the number given at construction.
 */
#include "ui/web/web_canvas.h"

#include "ui/web/page.h"

namespace sotomin::ui::web {

WebCanvas::WebCanvas(std::int32_t form, TColor background)
    : RasterCanvas(Raster::Order::RedFirst, background, clBlack), form_(form) {}

double WebCanvas::DeviceRatio() const {
  return web_form_pixel_ratio(form_);
}

RasterCanvas::TextSize WebCanvas::Extent(const std::string& text) {
  std::int32_t size[2] = {};
  web_text_extent(form_, text.c_str(), size);
  return {size[0], size[1]};
}

void WebCanvas::RenderText(Rect box, const std::string& text) {
  Raster& image = Image();
  web_text_draw(form_, image.MutableBytes(), image.Width(), image.Height(), box.left, box.top,
                box.width, box.height, Ratio(), text.c_str(), FontColor(), BrushColor());
}

bool WebCanvas::Present(Rect device, bool) {
  const Raster& image = Image();
  web_form_put_image(form_, image.Bytes(), image.Width(), image.Height(), Ratio(), device.left,
                     device.top, device.width, device.height);
  // The image was handed over in the call above, so mayWait makes no difference.
  return true;
}

}  // namespace sotomin::ui::web
