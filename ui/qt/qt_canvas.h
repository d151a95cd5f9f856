#pragma once

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

#include "canvas/canvas.h"

namespace sotomin::ui::qt {

// The drawing surface of a form's client area. Qt lets a widget be painted only inside its paint
// event, so the canvas draws into a buffer of the client area at any time, and the widget's
// paint event copies the buffer. Drawn outside a batch, a shape is on the screen when the call
// returns (the touched rectangle is repainted at once); inside one, the batch's owner shows the
// whole buffer at its end. Nothing is antialiased: edges and texts stay crisp.
class QtCanvas final : public sotomin::Canvas {
 public:
  QtCanvas(QWidget& surface, const QFont& font);
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  const QImage& Buffer() const { return buffer_; }
  // A buffer of the new size, holding the old one's pixels at its top-left.
  void Resize(QSize size);
  // Fills the buffer with the window's own colour, as the platform erases a window before it
  // paints.
  void Erase();
  // The window is gone: from now on nothing is drawn.
  void Disconnect() { surface_ = nullptr; }

  // Drawing while a batch lives goes into the buffer only, through one painter.
  class Batch {
   public:
    explicit Batch(QtCanvas& canvas);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    QtCanvas& canvas_;
  };

  void SetPenWidth(std::int32_t width) override { penWidth_ = width; }
  void SetPenColor(TColor color) override { penColor_ = color; }
  void SetBrushColor(TColor color) override { brushColor_ = color; }
  void SetFontColor(TColor color) override { fontColor_ = color; }
  void Polygon(std::span<const Point> points) override;
  void Polyline(std::span<const Point> points) override;
  std::int32_t TextWidth(const std::string& text) override;
  std::int32_t TextHeight(const std::string& text) override;
  void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override;

 private:
  template <typename Draw>
  void Paint(const QRect& touched, Draw draw);
  const QPolygon& ToPolygon(std::span<const Point> points);
  // The pens and brushes asked for so far: a painter given the one it has already does nothing,
  // and the board's painting takes few, so each drawing call neither allocates nor compares
  // more than a handful.
  const QPen& Pen();
  const QBrush& Brush();

  QWidget* surface_;
  QFont font_;
  QFontMetrics metrics_;
  QImage buffer_;
  QPainter batchPainter_;
  int batchDepth_ = 0;
  QPolygon polygon_;
  std::vector<QPen> pens_;
  std::vector<QBrush> brushes_;
  std::int32_t penWidth_ = 1;
  TColor penColor_ = clBlack;
  TColor brushColor_;
  TColor fontColor_;
};

// 0x00BBGGRR to Qt's colour and back.
QColor ToQColor(TColor color);
TColor ToTColor(QColor color);

}  // namespace sotomin::ui::qt
