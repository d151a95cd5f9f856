#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <chrono>

#include "canvas/canvas.h"
#include "canvas/raster_canvas.h"

namespace sotomin::ui::qt {

// The drawing surface of a form's client area. Qt lets a widget be painted only inside its paint
// event, so the canvas draws into its buffer at any time and the widget's paint event copies the
// buffer, as Qt's Scribble example does. The texts are Qt's, at the device's resolution,
// unantialiased. The buffer's changed pixels go to the screen at once, unless the canvas put
// some there less than a frame of the screen ago; then they wait for the next frame, as a
// compositor would, or for the event loop, whichever comes first. A flood of a thousand cells
// takes a few frames, not a thousand round trips to the display.
class QtCanvas final : public RasterCanvas {
 public:
  QtCanvas(QWidget& surface, const QFont& font);
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  // The buffer's device pixels, with the ratio they were drawn at.
  const QImage& Buffer() const { return shown_; }
  // The window is gone: from now on nothing goes to the screen.
  void Disconnect() { surface_ = nullptr; }

 private:
  double DeviceRatio() const override;
  TColor Background() const override;
  TextSize Extent(const std::string& text) override;
  void RenderText(Rect box, const std::string& text) override;
  bool Present(Rect device, bool mayWait) override;
  void BufferMoving() override;
  void BufferMoved() override;

  QWidget* surface_;
  QFont font_;
  QFontMetrics metrics_;
  // The font at the device's resolution.
  QFont deviceFont_;
  QFontMetrics deviceMetrics_;
  // Views of the buffer's memory: one to draw the texts in device pixels, one to show.
  QImage device_;
  QImage shown_;
  // Begun at the first text and kept until the buffer's memory moves: a flood's texts would
  // otherwise begin and end a painter each.
  QPainter textPainter_;
  // The screen's next frame after the canvas last put pixels on it: until then, pixels wait.
  std::chrono::steady_clock::time_point nextFrame_;
};

// 0x00BBGGRR to Qt's colour and back.
QColor ToQColor(TColor color);
TColor ToTColor(QColor color);

}  // namespace sotomin::ui::qt
