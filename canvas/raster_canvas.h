#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/raster.h"

namespace sotomin {

// A canvas that draws its shapes into a raster of the device's pixels, where a client pixel is
// `Ratio()` device pixels wide: a screen's device pixel ratio, 1 on a classic screen. A point of
// a shape lands on the device pixel nearest to the ratio times its client position (halves
// round up), by the same rounding for every point, so that neighbouring shapes keep their
// shared edges and shapes of one size keep one size wherever they lie; a pen is the ratio times
// its width, rounded, and never less than a pixel. A pen of odd width covers the pixels right of
// and below its points that an even one centres on them (GDI's pixels are the squares right of
// and below the grid's points): its line keeps that half pixel, scaled, at every ratio. At a
// ratio of 1 the pixels are the raster's, which are GDI's. The platform draws the texts at the
// device's resolution and puts the pixels on the screen.
class RasterCanvas : public Canvas {
 public:
  RasterCanvas(Raster::Order order, TColor brushColor, TColor fontColor);

  // The image of a client area of that size at that ratio. At the ratio it has, the pixels that
  // the two sizes share keep their colours; at another, every pixel takes the background.
  void Resize(std::int32_t clientWidth, std::int32_t clientHeight, double ratio, TColor background);
  std::int32_t ClientWidth() const { return clientWidth_; }
  std::int32_t ClientHeight() const { return clientHeight_; }
  double Ratio() const { return ratio_; }
  Raster& Image() { return raster_; }
  const Raster& Image() const { return raster_; }

  // The device pixel that a client coordinate lands on.
  std::int32_t ToDevice(std::int32_t client) const;
  // The device pixels of a client rectangle: its corners land on the device's grid.
  Rect ToDevice(Rect client) const;
  // The least client rectangle that holds the device one.
  Rect ToClient(Rect device) const;
  std::int32_t DevicePenWidth(std::int32_t penWidth) const;

  void SetPenWidth(std::int32_t width) final { penWidth_ = width; }
  void SetPenColor(TColor color) final { penColor_ = color; }
  void SetBrushColor(TColor color) final { brushColor_ = color; }
  void SetFontColor(TColor color) final { fontColor_ = color; }
  void Polygon(std::span<const Point> points) final;
  void Polyline(std::span<const Point> points) final;

 protected:
  TColor BrushColor() const { return brushColor_; }
  TColor FontColor() const { return fontColor_; }

 private:
  // The points in device pixels, each moved by the offset in device pixels before it is rounded.
  std::span<const Point> ToDevice(std::span<const Point> points, double offset);
  // How far the points of a line of the pen lie from the ratio times its client points.
  double LineOffset(std::int32_t penWidth) const;

  Raster raster_;
  std::int32_t clientWidth_ = 0;
  std::int32_t clientHeight_ = 0;
  double ratio_ = 1;
  std::vector<Point> devicePoints_;  // kept, so that a shape allocates nothing once it has grown
  std::int32_t penWidth_ = 1;
  TColor penColor_ = clBlack;
  TColor brushColor_;
  TColor fontColor_;
};

}  // namespace sotomin
