#pragma once

#include <QWidget>

namespace sotomin::ui::qt {

// What a screen reader is told of the forms beyond what Qt tells of plain widgets: a form's
// window is a frame, or a dialog when it has an owner, modal while it is shown modally.
class AccessibleWindow : public QWidget {
 public:
  using QWidget::QWidget;
};

// The drawing of a form's canvas, told as a graphic of the name and the description that the
// program gives: a widget that covers the client area beneath its controls, draws nothing and
// lets the mouse through to the client area.
class CanvasGraphic final : public QWidget {
 public:
  explicit CanvasGraphic(QWidget& clientArea);

 protected:
  // It follows the client area's size.
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Makes Qt's accessibility answer for the two kinds above; once is enough for every window.
void InstallAccessibleForms();

}  // namespace sotomin::ui::qt
