#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QWidget>

#include <chrono>

#include "canvas/canvas.h"
#include "canvas/raster_canvas.h"

namespace sotomin::ui::qt {

// The drawing surface of a form's client area. Qt lets a widget be painted only inside its paint
// event, so the canvas draws into a buffer of the client area's device pixels at any time, and
// the widget's paint event copies the buffer. The shapes are the software raster's, as on every
// platform; the texts are Qt's, at the device's resolution, unantialiased. Drawn outside a batch,
// what was drawn goes to the screen when the canvas is flushed: the touched rectangle is
// repainted at once, unless the canvas repainted less than a frame of the screen ago; then it
// waits for the next frame, as a compositor would, or for the event loop, whichever comes
// first. A flood of a thousand cells takes a few frames, not a thousand round trips to the
// display. Inside a batch, the batch's owner shows the whole buffer at its end.
class QtCanvas final : public RasterCanvas {
 public:
  QtCanvas(QWidget& surface, const QFont& font);
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  // The buffer's device pixels, with the ratio they were drawn at.
  const QImage& Buffer() const { return shown_; }
  // A buffer for the client size at the device pixel ratio; at the ratio it has, the old pixels
  // stay at its top-left. False when it already was.
  bool Fit(QSize client, qreal ratio);
  // Fills the buffer with the window's own colour, as the platform erases a window before it
  // paints.
  void Erase();
  // The window is gone: from now on nothing is drawn.
  void Disconnect() { surface_ = nullptr; }
  // The widget's paint event has put the region on the screen.
  void Shown(const QRegion& region);

  // Drawing while a batch lives goes into the buffer only.
  class Batch {
   public:
    explicit Batch(QtCanvas& canvas);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    QtCanvas& canvas_;
  };

  std::int32_t TextWidth(const std::string& text) override;
  std::int32_t TextHeight(const std::string& text) override;
  void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override;
  void Flush() override;

 private:
  // Views of the raster's memory: one to draw the texts in device pixels, one to show.
  void ViewImage();
  QPainter& TextPainter();

  QWidget* surface_;
  QFont font_;
  QFontMetrics metrics_;
  // The font at the device's resolution.
  QFont deviceFont_;
  QFontMetrics deviceMetrics_;
  QImage device_;
  QImage shown_;
  // A batch's texts are drawn by one painter, begun at the first of them.
  QPainter batchPainter_;
  int batchDepth_ = 0;
  // What holds the drawing flushed and not on the screen yet, in client pixels: one rectangle,
  // which a flood's cells grow without the cost of a region of thousands; when the canvas last
  // repainted.
  QRect pending_;
  QRect requested_;  // of the window, for the event loop's update
  std::chrono::steady_clock::time_point lastRepaint_;
};

// 0x00BBGGRR to Qt's colour and back.
QColor ToQColor(TColor color);
TColor ToTColor(QColor color);

}  // namespace sotomin::ui::qt
