/*
 * Gives Qt a factory that builds accessibility interfaces for form windows and canvas graphics. A
 * window's role depends on whether it has a parent; a graphic keeps to its parent's rectangle
 * through an event filter.
 */
#include "ui/qt/qt_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>

namespace sotomin::ui::qt {
namespace {

class WindowInterface final : public QAccessibleWidget {
 public:
  explicit WindowInterface(QWidget* window)
      : QAccessibleWidget(window, window->parentWidget() != nullptr ? QAccessible::Dialog
                                                                    : QAccessible::Window) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    // Read at each query, since the same window may be shown modally or not.
    state.modal = widget()->isModal();
    return state;
  }
};

QAccessibleInterface* InterfaceOf(const QString&, QObject* object) {
  // Neither class declares Q_OBJECT, so the class name Qt passes can't identify them; the C++ type
  // does.
  if (auto* window = dynamic_cast<AccessibleWindow*>(object)) {
    return new WindowInterface(window);
  }
  if (auto* graphic = dynamic_cast<CanvasGraphic*>(object)) {
    return new QAccessibleWidget(graphic, QAccessible::Graphic);
  }
  // Null leaves the object to Qt's other factories.
  return nullptr;
}

}  // namespace

CanvasGraphic::CanvasGraphic(QWidget& clientArea) : QWidget(&clientArea) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(clientArea.rect());
  lower();
  clientArea.installEventFilter(this);
  show();
}

bool CanvasGraphic::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
  }
  // False lets the client area still handle its own resize.
  return false;
}

void InstallAccessibleForms() {
  static const bool installed = [] {
    QAccessible::installFactory(&InterfaceOf);
    return true;
  }();
  static_cast<void>(installed);
}

}  // namespace sotomin::ui::qt
