#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/raster.h"

namespace sotomin {

// The device pixel that a client coordinate lands on at a ratio: the one nearest to the ratio
// times it, halves rounding up. A window's client area, its controls and its board all stand on
// this grid.
std::int32_t DeviceCoordinate(double ratio, std::int32_t client);
// The device pixels of a client rectangle: its corners land on that grid.
Rect DeviceBounds(double ratio, Rect client);

// The drawing of a window's client area, written once for every platform: a back buffer of the
// device's pixels (a raster), where a client pixel is `Ratio()` device pixels wide: a screen's
// device pixel ratio, 1 on a classic screen. The canvas owns the buffer, its ratio, the batch and
// what was drawn and is not on the screen yet; a platform's canvas reports the ratio in force,
// draws the texts into the buffer and puts the buffer's changed pixels on its screen. Alone, it
// draws the shapes at the ratio it was given and shows nothing.
//
// A point of a shape lands on the device pixel nearest to the ratio times its client position
// (halves round up), by the same rounding for every point, so that neighbouring shapes keep their
// shared edges and shapes of one size keep one size wherever they lie; a pen is the ratio times
// its width, rounded, and never less than a pixel. A pen of odd width covers the pixels right of
// and below its points that an even one centres on them (GDI's pixels are the squares right of
// and below the grid's points): its line keeps that half pixel, scaled, at every ratio. At a
// ratio of 1 the pixels are the raster's, which are GDI's.
class RasterCanvas : public Canvas {
 public:
  // The text's box in client pixels: its advance and the font's height.
  struct TextSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
  };

  // `background`: the window's own colour, which is also the brush's until one is set. `memory`:
  // where the buffer's pixels are, if not in memory of the canvas's own.
  RasterCanvas(Raster::Order order, TColor background, TColor fontColor,
               PixelMemory* memory = nullptr);

  // What a new size of the buffer keeps.
  enum class Keeping : std::uint8_t {
    // At the ratio it has, the pixels that the two sizes share; at another, nothing.
    SharedPixels,
    // Nothing, as for a window that no one sees before a paint draws it whole.
    Nothing,
  };

  // The buffer of a client area of that size at that ratio; the pixels it does not keep take the
  // background.
  void Resize(std::int32_t clientWidth, std::int32_t clientHeight, double ratio, TColor background,
              Keeping keeping = Keeping::SharedPixels);
  // The buffer of a client area of that size at the ratio in force. A buffer that changed is
  // painted whole at the platform's next paint (Refresh).
  void Fit(std::int32_t clientWidth, std::int32_t clientHeight,
           Keeping keeping = Keeping::SharedPixels);
  std::int32_t ClientWidth() const { return clientWidth_; }
  std::int32_t ClientHeight() const { return clientHeight_; }
  double Ratio() const { return ratio_; }
  Raster& Image() { return raster_; }
  const Raster& Image() const { return raster_; }

  // While a batch lives, drawing goes into the buffer alone: its flushes wait for the first one
  // after it.
  class Batch {
   public:
    explicit Batch(RasterCanvas& canvas) : canvas_(canvas) { ++canvas_.batchDepth_; }
    ~Batch() { --canvas_.batchDepth_; }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    RasterCanvas& canvas_;
  };

  // The buffer no longer shows what the window paints: the platform's next paint (Refresh)
  // paints it whole.
  void Invalidate() { stale_ = true; }
  // Fills the buffer with the window's own colour, as a platform erases a window before it paints.
  void Erase() { raster_.Fill(Background()); }
  // The whole buffer painted anew at the ratio in force, erased and then drawn by `paint` in a
  // batch, and put on the screen before this returns.
  template <typename Paint>
  void Repaint(const Paint& paint);
  // The platform's paint event, which then puts the buffer on the screen itself: the buffer at
  // the ratio in force, painted anew as Repaint paints it where it changed since it last was.
  // The paint shows what it painted, and what was put on the screen and waited for its next
  // frame.
  template <typename Paint>
  void Refresh(const Paint& paint);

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
  std::int32_t TextWidth(const std::string& text) final { return Extent(text).width; }
  std::int32_t TextHeight(const std::string& text) final { return Extent(text).height; }
  // The text stands on the brush colour across its box, whose corners land on the device's grid.
  void TextOut(std::int32_t x, std::int32_t y, const std::string& text) final;
  // Puts what was drawn since the last flush on the screen, unless a batch lives.
  void Flush() final;

 protected:
  TColor BrushColor() const { return brushColor_; }
  TColor FontColor() const { return fontColor_; }

  // What a platform does.
  virtual double DeviceRatio() const { return ratio_; }
  virtual TColor Background() const { return background_; }
  virtual TextSize Extent(const std::string&) { return {}; }
  // Draws the text into the buffer: the font colour on the brush colour, which fills the box.
  virtual void RenderText(Rect, const std::string&) {}
  // Puts the buffer's pixels within the device rectangle on the screen: at once, or, where it may
  // wait, with the screen's next frame. False when they are not on the screen yet: they are put
  // there again with the next pixels, until a paint (Refresh) shows them.
  virtual bool Present(Rect, bool /*mayWait*/) { return true; }
  // Around a change of the buffer's memory, size or ratio: before it, a platform lets go of what
  // views the memory; after it, it views the memory anew.
  virtual void BufferMoving() {}
  virtual void BufferMoved() {}

 private:
  template <typename Paint>
  void PaintWhole(const Paint& paint);
  // Puts what was drawn and what waits for the screen's next frame on the screen.
  void PresentPending(bool mayWait);
  // The points in device pixels, each moved by the offset in device pixels before it is rounded.
  std::span<const Point> ToDevice(std::span<const Point> points, double offset);
  // How far the points of a line of the pen lie from the ratio times its client points.
  double LineOffset(std::int32_t penWidth) const;

  Raster raster_;
  TColor background_;
  std::int32_t clientWidth_ = 0;
  std::int32_t clientHeight_ = 0;
  double ratio_ = 1;
  // The buffer changed since it was last painted whole.
  bool stale_ = true;
  std::int32_t batchDepth_ = 0;
  // Put on the screen and waiting for its next frame, in device pixels: one rectangle, which a
  // flood's cells grow without the cost of a region of thousands.
  Rect pending_;
  std::vector<Point> devicePoints_;  // kept, so that a shape allocates nothing once it has grown
  std::int32_t penWidth_ = 1;
  TColor penColor_ = clBlack;
  TColor brushColor_;
  TColor fontColor_;
};

template <typename Paint>
void RasterCanvas::PaintWhole(const Paint& paint) {
  Fit(clientWidth_, clientHeight_);
  const Batch batch(*this);
  Erase();
  paint(static_cast<Canvas&>(*this));
  stale_ = false;
}

template <typename Paint>
void RasterCanvas::Repaint(const Paint& paint) {
  PaintWhole(paint);
  PresentPending(false);
}

template <typename Paint>
void RasterCanvas::Refresh(const Paint& paint) {
  Fit(clientWidth_, clientHeight_);
  if (stale_) {
    PaintWhole(paint);
    raster_.TakeTouched();
  }
  pending_ = {};
}

}  // namespace sotomin
