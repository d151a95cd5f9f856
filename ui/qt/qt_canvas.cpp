#include "ui/qt/qt_canvas.h"

#include <QPalette>
#include <QRect>
#include <QScreen>
#include <QString>

#include <cmath>

namespace sotomin::ui::qt {
namespace {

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

TColor WindowColor(const QWidget& widget) {
  return ToTColor(widget.palette().color(QPalette::Window));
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
    : RasterCanvas(Raster::Order::BlueFirst, WindowColor(surface),
                   ToTColor(surface.palette().color(QPalette::WindowText))),
      surface_(&surface),
      font_(CanvasFont(font)),
      metrics_(font_),
      deviceFont_(font_),
      deviceMetrics_(deviceFont_) {}

double QtCanvas::DeviceRatio() const {
  return surface_ != nullptr ? surface_->devicePixelRatioF() : Ratio();
}

// The palette may have changed since the window was made.
TColor QtCanvas::Background() const {
  return surface_ != nullptr ? WindowColor(*surface_) : RasterCanvas::Background();
}

void QtCanvas::BufferMoving() {
  if (textPainter_.isActive()) {
    textPainter_.end();
  }
}

void QtCanvas::BufferMoved() {
  Raster& raster = Image();
  const qsizetype stride = qsizetype{raster.Width()} * 4;
  device_ =
      QImage(raster.MutableBytes(), raster.Width(), raster.Height(), stride, QImage::Format_RGB32);
  shown_ =
      QImage(raster.MutableBytes(), raster.Width(), raster.Height(), stride, QImage::Format_RGB32);
  shown_.setDevicePixelRatio(Ratio());
  deviceFont_ = DeviceFont(font_, Ratio());
  deviceMetrics_ = QFontMetrics(deviceFont_);
}

RasterCanvas::TextSize QtCanvas::Extent(const std::string& text) {
  return {metrics_.horizontalAdvance(QString::fromStdString(text)), metrics_.height()};
}

// The box's corners land on the device's grid, which may make it a pixel wider or taller than
// the device font's text: the text is centred in it.
void QtCanvas::RenderText(Rect box, const std::string& text) {
  Image().FillRect(box, BrushColor());
  if (!textPainter_.isActive()) {
    textPainter_.begin(&device_);
  }
  const QString string = QString::fromStdString(text);
  textPainter_.setFont(deviceFont_);
  textPainter_.setPen(ToQColor(FontColor()));
  const int left = box.left + (box.width - deviceMetrics_.horizontalAdvance(string)) / 2;
  const int top = box.top + (box.height - deviceMetrics_.height()) / 2;
  textPainter_.drawText(left, top + deviceMetrics_.ascent(), string);
}

// The screen shows a frame no more often than it refreshes. Qt's updates are in client pixels;
// a repaint also paints what earlier updates asked for.
bool QtCanvas::Present(Rect device, bool mayWait) {
  if (surface_ == nullptr) {
    return true;
  }
  const Rect client = ToClient(device);
  const QRect rect(client.left, client.top, client.width, client.height);
  const auto now = std::chrono::steady_clock::now();
  if (mayWait && now < nextFrame_) {
    surface_->update(rect);
    return false;
  }
  nextFrame_ = now + FrameTime(*surface_);
  surface_->repaint(rect);
  return true;
}

}  // namespace sotomin::ui::qt
