#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/raster.h"
#include "canvas/raster_canvas.h"

namespace sotomin::testing {

// The shapes that a window's canvas draws, in software at a ratio, with that canvas's own text
// metrics: what every platform's board is held to outside its texts. The texts themselves are
// left out, and their boxes noted.
class ShapesCanvas final : public RasterCanvas {
 public:
  // The window's canvas measures the texts and outlives this one.
  ShapesCanvas(Canvas& window, std::int32_t clientWidth, std::int32_t clientHeight, double ratio,
               TColor background, Raster::Order order = Raster::Order::RedFirst)
      : RasterCanvas(order, background, clBlack), window_(window) {
    Resize(clientWidth, clientHeight, ratio, background);
  }

  // The texts' boxes in client pixels, with room for a glyph's overhang.
  const std::vector<Rect>& TextBoxes() const { return textBoxes_; }

 private:
  TextSize Extent(const std::string& text) override {
    return {window_.TextWidth(text), window_.TextHeight(text)};
  }

  void RenderText(Rect box, const std::string&) override {
    constexpr std::int32_t Overhang = 2;
    const Rect client = ToClient(box);
    textBoxes_.push_back({client.left - Overhang, client.top - Overhang,
                          client.width + 2 * Overhang, client.height + 2 * Overhang});
  }

  Canvas& window_;
  std::vector<Rect> textBoxes_;
};

}  // namespace sotomin::testing
