#include "tests/qt/qt_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <utility>

#include "ui/qt/qt_canvas.h"

namespace sotomin::ui::qt::testing {
namespace {

constexpr int ModalDeadlineMs = 10000;

Qt::MouseButton QtButtonOf(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return Qt::LeftButton;
    case MouseButton::Right:
      return Qt::RightButton;
    case MouseButton::Middle:
      break;
  }
  return Qt::MiddleButton;
}

// Where the client point lies in the top-level window.
QPoint InWindow(QtForm& form, QPoint client) {
  return form.ClientArea().mapTo(&form.Window(), client);
}

QImage GrabOfWindow(QWidget& window, QRect rect) {
  return window.screen()
      ->grabWindow(window.winId(), rect.x(), rect.y(), rect.width(), rect.height())
      .toImage();
}

}  // namespace

void ShowAndWait(Form& form) {
  QtForm& native = QtFormOf(form);
  native.Show();
  if (!QTest::qWaitForWindowExposed(&native.Window())) {
    ADD_FAILURE() << "the window was not exposed";
  }
}

void PressEnter(QWidget& window) {
  QWidget* focus = window.focusWidget();
  QTest::keyClick(focus != nullptr ? focus : &window, Qt::Key_Return);
}

void WhenModalOpens(QObject& context, std::function<void(QWidget& modal)> whileOpen) {
  auto* poll = new QTimer(&context);
  auto waited = std::make_shared<QElapsedTimer>();
  waited->start();
  QObject::connect(poll, &QTimer::timeout, poll, [poll, waited, whileOpen = std::move(whileOpen)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) {
      if (waited->elapsed() > ModalDeadlineMs) {
        ADD_FAILURE() << "no modal window opened";
        poll->deleteLater();
      }
      return;
    }
    poll->stop();
    poll->deleteLater();
    whileOpen(*modal);
    PressEnter(*modal);
  });
  poll->start(0);
}

void MouseOnClient(Form& form, QEvent::Type type, MouseButton button, std::int32_t x,
                   std::int32_t y) {
  QtForm& native = QtFormOf(form);
  QWindow* window = native.Window().windowHandle();
  const QPoint point = InWindow(native, {x, y});
  if (type == QEvent::MouseButtonPress) {
    QTest::mousePress(window, QtButtonOf(button), {}, point);
  } else {
    QTest::mouseRelease(window, QtButtonOf(button), {}, point);
  }
}

void ClickWidget(QWidget& widget) {
  QWidget& window = *widget.window();
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                    widget.mapTo(&window, widget.rect().center()));
}

void Choose(MenuItem& chosen) {
  QtMenuItem& item = QtMenuItemOf(chosen);
  QMenu* holder = item.Holder();
  QAction* dropDown = holder != nullptr ? holder->menuAction() : &item.Action();
  auto* menuBar = qobject_cast<QMenuBar*>(holder != nullptr ? holder->parentWidget()
                                                            : item.Menu()->parentWidget());
  if (menuBar == nullptr) {
    ADD_FAILURE() << "the item is not on a menu bar's drop-down";
    return;
  }
  QWidget& window = *menuBar->window();
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                    menuBar->mapTo(&window, menuBar->actionGeometry(dropDown).center()));
  if (holder == nullptr || !holder->isVisible()) {
    return;
  }
  QTest::mouseClick(holder->windowHandle(), Qt::LeftButton, {},
                    holder->actionGeometry(&item.Action()).center());
}

QImage ScreenOfClient(Form& form) {
  QtForm& native = QtFormOf(form);
  return GrabOfWindow(native.Window(), QRect(InWindow(native, {0, 0}), native.ClientArea().size()));
}

TColor ScreenPixel(Form& form, std::int32_t x, std::int32_t y) {
  QtForm& native = QtFormOf(form);
  const QImage pixel = GrabOfWindow(native.Window(), QRect(InWindow(native, {x, y}), QSize(1, 1)));
  return ToTColor(pixel.pixelColor(0, 0));
}

}  // namespace sotomin::ui::qt::testing
