#include "ui/web/web_canvas.h"

#include <algorithm>

#include "ui/web/page.h"

namespace sotomin::ui::web {

WebCanvas::WebCanvas(std::int32_t form, TColor background)
    : form_(form), background_(background), brushColor_(background) {}

WebCanvas::PaintScope::PaintScope(WebCanvas& canvas) : canvas_(canvas), outer_(!canvas.painting_) {
  canvas_.painting_ = true;
}

WebCanvas::PaintScope::~PaintScope() {
  if (outer_) {
    canvas_.painting_ = false;
    canvas_.Show();
  }
}

void WebCanvas::Polygon(std::span<const Point> points) {
  raster_.FillPolygon(points, brushColor_);
  raster_.StrokeLine(points, true, penWidth_, penColor_);
  Show();
}

void WebCanvas::Polyline(std::span<const Point> points) {
  raster_.StrokeLine(points, false, penWidth_, penColor_);
  Show();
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

// The text stands on the brush colour, the cell's fill, across its whole box.
void WebCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
  if (text.empty()) {
    return;
  }
  std::int32_t size[2];
  Extent(text, size);
  web_text_draw(form_, raster_.MutableBytes(), raster_.Width(), raster_.Height(), x, y,
                text.c_str(), fontColor_, brushColor_);
  raster_.Touch({x, y, size[0], size[1]});
  Show();
}

void WebCanvas::Show() {
  if (painting_) {
    return;
  }
  Rect touched = raster_.TakeTouched();
  // A text's box may reach past the image; only the image's pixels go to the screen.
  const std::int32_t right = std::min(touched.left + touched.width, raster_.Width());
  const std::int32_t bottom = std::min(touched.top + touched.height, raster_.Height());
  touched.left = std::max(touched.left, 0);
  touched.top = std::max(touched.top, 0);
  if (right <= touched.left || bottom <= touched.top) {
    return;
  }
  web_form_put_image(form_, raster_.Bytes(), raster_.Width(), raster_.Height(), touched.left,
                     touched.top, right - touched.left, bottom - touched.top);
}

}  // namespace sotomin::ui::web
