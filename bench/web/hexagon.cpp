#include <emscripten.h>

#include <array>
#include <cstdint>

#include "canvas/raster.h"

// The floor the game's load time is measured against: a module with the game's link options,
// Asyncify included, that puts one hexagon on a canvas and then waits, suspended, as the game's
// event loop does.
EM_JS(void, show_hexagon, (const std::uint8_t* pixels, int width, int height), {
  var canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  document.body.appendChild(canvas);
  var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width,
                            height);
  canvas.getContext('2d').putImageData(image, 0, 0);
  performance.mark('sotomin-first-paint');
  requestAnimationFrame(function() {
    setTimeout(
        function() { performance.mark('sotomin-first-frame'); }, 0);
  });
});

// The game's one blocking import, under its name, so that the link options are the same.
EM_JS(void, web_wait_event, (), { return Asyncify.handleSleep(function(){}); });

int main() {
  sotomin::Raster raster;
  raster.Resize(40, 40, 0x00F0F0F0);
  const std::array<sotomin::Point, 6> hexagon = {sotomin::Point{20, 5},  sotomin::Point{10, 11},
                                                 sotomin::Point{10, 23}, sotomin::Point{20, 29},
                                                 sotomin::Point{30, 23}, sotomin::Point{30, 11}};
  raster.FillPolygon(hexagon, 0x00A0A0A0);
  raster.StrokeLine(hexagon, true, 2, sotomin::clGray);
  raster.StrokeLine(hexagon, false, 1, sotomin::clBlack);
  show_hexagon(raster.Bytes(), raster.Width(), raster.Height());
  web_wait_event();
  return 0;
}
