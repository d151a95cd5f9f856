/*
 * Keeps a form's drawing in an image of device pixels and sends the page just the part touched
 * since the last flush. Shapes come from the base raster, while TextOut lets the page write into
 * the image's bytes. During a paint Flush does nothing, and the end of the outermost PaintScope
 * shows the whole result at once.
 */
#include "ui/web/web_canvas.h"

#include <algorithm>

#include "ui/web/page.h"

namespace sotomin::ui::web {

WebCanvas::WebCanvas(std::int32_t form, TColor background)
    : RasterCanvas(Raster::Order::RedFirst, background, clBlack),
      form_(form),
      background_(background) {}

void WebCanvas::Fit(std::int32_t clientWidth, std::int32_t clientHeight) {
  Resize(clientWidth, clientHeight, web_device_pixel_ratio(), background_);
}

// The flag is read before it is set, so only the outermost scope refits the image and flushes; a
// nested one leaves both to it.
WebCanvas::PaintScope::PaintScope(WebCanvas& canvas) : canvas_(canvas), outer_(!canvas.painting_) {
  if (outer_) {
    canvas_.Fit(canvas_.ClientWidth(), canvas_.ClientHeight());
  }
  canvas_.painting_ = true;
}

WebCanvas::PaintScope::~PaintScope() {
  if (outer_) {
    // Cleared first, because Flush returns at once while it is set.
    canvas_.painting_ = false;
    canvas_.Flush();
  }
}

void WebCanvas::Extent(const std::string& text, std::int32_t* size) const {
  size[0] = 0;
  size[1] = 0;
  web_text_extent(form_, text.c_str(), size);
}

std::int32_t WebCanvas::TextWidth(const std::string& text) {
  std::int32_t size[2];
  Extent(text, size);
  return size[0];
}

std::int32_t WebCanvas::TextHeight(const std::string& text) {
  std::int32_t size[2];
  Extent(text, size);
  return size[1];
}

// The text stands on the brush colour, the cell's fill, across its whole box, whose corners land
// on the device's grid.
void WebCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
  if (text.empty()) {
    return;
  }
  std::int32_t size[2];
  Extent(text, size);
  const Rect box = ToDevice(Rect{x, y, size[0], size[1]});
  Raster& image = Image();
  web_text_draw(form_, image.MutableBytes(), image.Width(), image.Height(), box.left, box.top,
                box.width, box.height, Ratio(), text.c_str(), FontColor(), BrushColor());
  // The page wrote the pixels directly, so the box is marked here for Flush to find it.
  image.Touch(box);
}

void WebCanvas::Flush() {
  if (painting_) {
    return;
  }
  const Raster& image = Image();
  Rect touched = Image().TakeTouched();
  // A text's box may reach past the image; only the image's pixels go to the screen.
  const std::int32_t right = std::min(touched.left + touched.width, image.Width());
  const std::int32_t bottom = std::min(touched.top + touched.height, image.Height());
  // The right and bottom edges are worked out before this clamp. A box at left -4 and 20 wide ends
  // at 16, so 16 columns are sent from 0, not 20.
  touched.left = std::max(touched.left, 0);
  touched.top = std::max(touched.top, 0);
  if (right <= touched.left || bottom <= touched.top) {
    return;
  }
  web_form_put_image(form_, image.Bytes(), image.Width(), image.Height(), Ratio(), touched.left,
                     touched.top, right - touched.left, bottom - touched.top);
}

}  // namespace sotomin::ui::web
