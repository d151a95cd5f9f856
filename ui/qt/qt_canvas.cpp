#include "ui/qt/qt_canvas.h"

#include <QPalette>
#include <QPen>
#include <QString>

namespace sotomin::ui::qt {
namespace {

// A glyph may reach a pixel or two past its advance box.
constexpr int GlyphOverhang = 2;
// More than the board's nine fills; a caller of many colours starts the list again.
constexpr std::size_t CachedStyles = 16;

QFont CanvasFont(QFont font) {
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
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

QtCanvas::QtCanvas(QWidget& surface, const QFont& font)
    : surface_(&surface),
      font_(CanvasFont(font)),
      metrics_(font_),
      brushColor_(ToTColor(surface.palette().color(QPalette::Window))),
      fontColor_(ToTColor(surface.palette().color(QPalette::WindowText))) {}

void QtCanvas::Resize(QSize size) {
  if (size == buffer_.size()) {
    return;
  }
  QImage resized(size, QImage::Format_RGB32);
  resized.fill(surface_ != nullptr ? surface_->palette().color(QPalette::Window) : Qt::white);
  if (!buffer_.isNull()) {
    QPainter painter(&resized);
    painter.drawImage(0, 0, buffer_);
  }
  buffer_ = std::move(resized);
}

void QtCanvas::Erase() {
  if (surface_ != nullptr) {
    buffer_.fill(surface_->palette().color(QPalette::Window));
  }
}

QtCanvas::Batch::Batch(QtCanvas& canvas) : canvas_(canvas) {
  if (canvas_.batchDepth_++ == 0 && !canvas_.buffer_.isNull()) {
    canvas_.batchPainter_.begin(&canvas_.buffer_);
  }
}

QtCanvas::Batch::~Batch() {
  if (--canvas_.batchDepth_ == 0 && canvas_.batchPainter_.isActive()) {
    canvas_.batchPainter_.end();
  }
}

template <typename Draw>
void QtCanvas::Paint(const QRect& touched, Draw draw) {
  if (surface_ == nullptr || buffer_.isNull()) {
    return;
  }
  if (batchPainter_.isActive()) {
    draw(batchPainter_);
    return;
  }
  QPainter painter(&buffer_);
  draw(painter);
  painter.end();
  surface_->repaint(touched);
}

const QPolygon& QtCanvas::ToPolygon(std::span<const Point> points) {
  polygon_.resize(static_cast<qsizetype>(points.size()));
  for (qsizetype i = 0; i < polygon_.size(); ++i) {
    polygon_[i] =
        QPoint(points[static_cast<std::size_t>(i)].x, points[static_cast<std::size_t>(i)].y);
  }
  return polygon_;
}

// Qt's square ends and bevelled joins, not the round ones of a Windows pen: on a two-pixel pen
// they differ by a pixel at a vertex, and round joins cost Qt a curve at each.
const QPen& QtCanvas::Pen() {
  const QColor color = ToQColor(penColor_);
  for (const QPen& pen : pens_) {
    if (pen.width() == penWidth_ && pen.color() == color) {
      return pen;
    }
  }
  if (pens_.size() == CachedStyles) {
    pens_.clear();
  }
  return pens_.emplace_back(color, penWidth_);
}

const QBrush& QtCanvas::Brush() {
  const QColor color = ToQColor(brushColor_);
  for (const QBrush& brush : brushes_) {
    if (brush.color() == color) {
      return brush;
    }
  }
  if (brushes_.size() == CachedStyles) {
    brushes_.clear();
  }
  return brushes_.emplace_back(color);
}

void QtCanvas::Polygon(std::span<const Point> points) {
  const QPolygon& polygon = ToPolygon(points);
  const QRect touched =
      polygon.boundingRect().adjusted(-penWidth_, -penWidth_, penWidth_, penWidth_);
  Paint(touched, [&](QPainter& painter) {
    painter.setPen(Pen());
    painter.setBrush(Brush());
    painter.drawPolygon(polygon);
  });
}

void QtCanvas::Polyline(std::span<const Point> points) {
  const QPolygon& polygon = ToPolygon(points);
  const QRect touched =
      polygon.boundingRect().adjusted(-penWidth_, -penWidth_, penWidth_, penWidth_);
  Paint(touched, [&](QPainter& painter) {
    painter.setPen(Pen());
    painter.drawPolyline(polygon);
  });
}

std::int32_t QtCanvas::TextWidth(const std::string& text) {
  return metrics_.horizontalAdvance(QString::fromStdString(text));
}

std::int32_t QtCanvas::TextHeight(const std::string&) {
  return metrics_.height();
}

void QtCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
  const QString string = QString::fromStdString(text);
  // The text stands on the brush colour, the cell's fill.
  const QRect box(x, y, metrics_.horizontalAdvance(string), metrics_.height());
  const QRect touched = box.adjusted(-GlyphOverhang, -GlyphOverhang, GlyphOverhang, GlyphOverhang);
  Paint(touched, [&](QPainter& painter) {
    painter.fillRect(box, ToQColor(brushColor_));
    painter.setFont(font_);
    painter.setPen(ToQColor(fontColor_));
    painter.drawText(x, y + metrics_.ascent(), string);
  });
}

}  // namespace sotomin::ui::qt
