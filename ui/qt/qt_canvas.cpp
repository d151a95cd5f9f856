#include "ui/qt/qt_canvas.h"

#include <QPalette>
#include <QRect>
#include <QScreen>
#include <QString>

#include <cmath>

namespace sotomin::ui::qt {
namespace {

// A glyph may reach a pixel or two past its advance box.
constexpr int GlyphOverhang = 2;

QFont CanvasFont(QFont font) {
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// The font as many device pixels tall as the client pixels of the font itself.
QFont DeviceFont(const QFont& font, double ratio) {
  QFont scaled = font;
  if (font.pixelSize() > 0) {
    scaled.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * ratio)));
  } else {
    scaled.setPointSizeF(font.pointSizeF() * ratio);
  }
  return scaled;
}

// A frame of the screen that the widget is on; 60 a second where the screen does not tell.
std::chrono::steady_clock::duration FrameTime(const QWidget& widget) {
  const QScreen* screen = widget.screen();
  const double rate = screen != nullptr && screen->refreshRate() > 0 ? screen->refreshRate() : 60;
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(1 / rate));
}

}  // namespace

QColor ToQColor(TColor color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

TColor ToTColor(QColor color) {
  return static_cast<TColor>(color.red()) | static_cast<TColor>(color.green()) << 8 |
         static_cast<TColor>(color.blue()) << 16;
}

// Qt's 32-bit image holds blue, green, red and an unused byte in memory.
QtCanvas::QtCanvas(QWidget& surface, const QFont& font)
    : RasterCanvas(Raster::Order::BlueFirst, ToTColor(surface.palette().color(QPalette::Window)),
                   ToTColor(surface.palette().color(QPalette::WindowText))),
      surface_(&surface),
      font_(CanvasFont(font)),
      metrics_(font_),
      deviceFont_(font_),
      deviceMetrics_(deviceFont_) {}

bool QtCanvas::Fit(QSize client, qreal ratio) {
  if (client.width() == ClientWidth() && client.height() == ClientHeight() && ratio == Ratio() &&
      !device_.isNull()) {
    return false;
  }
  // The raster's memory moves.
  if (batchPainter_.isActive()) {
    batchPainter_.end();
  }
  const bool newRatio = ratio != Ratio();
  const TColor background =
      surface_ != nullptr ? ToTColor(surface_->palette().color(QPalette::Window)) : 0x00FFFFFF;
  Resize(client.width(), client.height(), ratio, background);
  ViewImage();
  if (newRatio) {
    deviceFont_ = DeviceFont(font_, ratio);
    deviceMetrics_ = QFontMetrics(deviceFont_);
  }
  return true;
}

void QtCanvas::ViewImage() {
  Raster& raster = Image();
  const qsizetype stride = qsizetype{raster.Width()} * 4;
  device_ =
      QImage(raster.MutableBytes(), raster.Width(), raster.Height(), stride, QImage::Format_RGB32);
  shown_ =
      QImage(raster.MutableBytes(), raster.Width(), raster.Height(), stride, QImage::Format_RGB32);
  shown_.setDevicePixelRatio(Ratio());
}

void QtCanvas::Erase() {
  if (surface_ != nullptr) {
    Image().Fill(ToTColor(surface_->palette().color(QPalette::Window)));
  }
}

QtCanvas::Batch::Batch(QtCanvas& canvas) : canvas_(canvas) {
  ++canvas_.batchDepth_;
}

// The batch's owner shows the whole buffer.
QtCanvas::Batch::~Batch() {
  if (--canvas_.batchDepth_ == 0) {
    if (canvas_.batchPainter_.isActive()) {
      canvas_.batchPainter_.end();
    }
    canvas_.Image().TakeTouched();
  }
}

QPainter& QtCanvas::TextPainter() {
  if (!batchPainter_.isActive()) {
    batchPainter_.begin(&device_);
  }
  return batchPainter_;
}

std::int32_t QtCanvas::TextWidth(const std::string& text) {
  return metrics_.horizontalAdvance(QString::fromStdString(text));
}

std::int32_t QtCanvas::TextHeight(const std::string&) {
  return metrics_.height();
}

// The text stands on the brush colour, the cell's fill, across its box. The box's corners land on
// the device's grid, which may make it a pixel wider or taller than the device font's text: the
// text is centred in it.
void QtCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
  if (surface_ == nullptr || device_.isNull()) {
    return;
  }
  const QString string = QString::fromStdString(text);
  const Rect box = ToDevice(Rect{x, y, metrics_.horizontalAdvance(string), metrics_.height()});
  Image().FillRect(box, BrushColor());
  if (string.isEmpty()) {
    return;
  }
  QPainter& painter = TextPainter();
  painter.setFont(deviceFont_);
  painter.setPen(ToQColor(FontColor()));
  const int left = box.left + (box.width - deviceMetrics_.horizontalAdvance(string)) / 2;
  const int top = box.top + (box.height - deviceMetrics_.height()) / 2;
  painter.drawText(left, top + deviceMetrics_.ascent(), string);
  if (batchDepth_ == 0) {
    painter.end();
  }
  const std::int32_t overhang = DevicePenWidth(GlyphOverhang);
  Image().Touch({box.left - overhang, box.top - overhang, box.width + 2 * overhang,
                 box.height + 2 * overhang});
}

// The screen shows a frame no more often than it refreshes.
void QtCanvas::Flush() {
  if (batchDepth_ > 0 || surface_ == nullptr) {
    return;
  }
  const Rect touched = ToClient(Image().TakeTouched());
  if (touched.width > 0 && touched.height > 0) {
    pending_ |= QRect(touched.left, touched.top, touched.width, touched.height);
  }
  if (pending_.isEmpty()) {
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  if (now - lastRepaint_ < FrameTime(*surface_)) {
    if (!requested_.contains(pending_)) {
      requested_ = pending_;
      surface_->update(pending_);
    }
    return;
  }
  lastRepaint_ = now;
  surface_->repaint(pending_);
}

void QtCanvas::Shown(const QRegion& region) {
  if (region.contains(pending_)) {
    pending_ = {};
    requested_ = {};
  }
}

}  // namespace sotomin::ui::qt
