#include "ui/qt/qt_controls.h"

#include <QFrame>
#include <QString>

#include <algorithm>
#include <limits>

namespace sotomin::ui::qt {
namespace {

// As a Windows control, every control covers its rectangle in the window's colour: the board
// drawn beneath does not show through a label or a button's rounded corners.
template <typename Widget>
Widget* Opaque(Widget* widget) {
  widget->setAutoFillBackground(true);
  return widget;
}

}  // namespace

Rect BoundsOf(const QWidget& widget) {
  const QRect geometry = widget.geometry();
  return {geometry.x(), geometry.y(), geometry.width(), geometry.height()};
}

void PlaceWidget(QWidget& widget, Rect bounds) {
  widget.setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

QtButton::QtButton(native::WindowEvents& events, QWidget& parent, const ButtonDesign& design)
    : button_(Opaque(new QPushButton(QString::fromStdString(design.caption), &parent))) {
  PlaceWidget(*button_, design.bounds);
  button_->setDefault(design.isDefault);
  QObject::connect(button_, &QPushButton::clicked, [this, &events] { events.Click(*this); });
  button_->show();
}

QtPanel::QtPanel(QWidget& parent, const PanelDesign& design)
    : label_(Opaque(new QLabel(QString::fromStdString(design.caption), &parent))) {
  PlaceWidget(*label_, design.bounds);
  label_->setAlignment(Qt::AlignCenter);
  if (design.loweredBevel) {
    label_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  }
  label_->setToolTip(QString::fromStdString(design.hint));
  label_->show();
}

void QtPanel::SetCaption(const std::string& caption) {
  label_->setText(QString::fromStdString(caption));
}

QtLabel::QtLabel(QWidget& parent, const LabelDesign& design)
    : label_(Opaque(new QLabel(QString::fromStdString(design.caption), &parent))) {
  SetBounds(design.bounds);
  label_->show();
}

void QtLabel::SetBounds(Rect bounds) {
  const QSize text = label_->sizeHint();
  bounds.width = std::max(bounds.width, text.width());
  bounds.height = std::max(bounds.height, text.height());
  PlaceWidget(*label_, bounds);
}

// The controls that take the focus, the ones a label can name.
void QtLabel::SetFocusControl(Control& control) {
  if (auto* edit = dynamic_cast<QtEdit*>(&control)) {
    label_->setBuddy(&edit->Widget());
  } else if (auto* button = dynamic_cast<QtButton*>(&control)) {
    label_->setBuddy(&button->Widget());
  }
}

QtEdit::QtEdit(QWidget& parent, const EditDesign& design) : edit_(new QLineEdit(&parent)) {
  // Qt's edits stop at 32,767 characters unless told otherwise; the program reads whatever the
  // player gives, as it does from the Windows edit, whose limit is lifted.
  edit_->setMaxLength(std::numeric_limits<int>::max());
  edit_->setText(QString::fromStdString(design.text));
  PlaceWidget(*edit_, design.bounds);
  edit_->show();
}

void QtEdit::SetText(const std::string& text) {
  edit_->setText(QString::fromStdString(text));
}

}  // namespace sotomin::ui::qt
