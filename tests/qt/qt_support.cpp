/*
 * Drives a Qt form as a player would and reads back what it painted. Input goes through QTest as
 * synthetic mouse and key events, mostly to the native window, so client points are first mapped
 * to window coordinates. Pixels come back either from a grab of the screen or from rendering the
 * client area directly. The board pictures wrap such an image, or a software raster, in a
 * per-pixel function that masks out the controls. A form has to be shown before the mouse and
 * screen helpers can use its native window.
 */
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

#include "ui/qt/qt_accessible.h"
#include "ui/qt/qt_canvas.h"

#include <QPalette>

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

// `rect` is in the window's own client pixels, not the screen's. The posted update request is
// delivered here at once, since a grab before it would still show the previous painting.
QImage GrabOfWindow(QWidget& window, QRect rect) {
  QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
  return window.screen()
      ->grabWindow(window.winId(), rect.x(), rect.y(), rect.width(), rect.height())
      .toImage();
}

}  // namespace

void ShowAndWait(Form& form) {
  QtForm& native = QtFormOf(form);
  native.Show();
  // The failure is not fatal: the caller's test goes on and is reported as failed.
  if (!QTest::qWaitForWindowExposed(&native.Window())) {
    ADD_FAILURE() << "the window was not exposed";
  }
}

void PressEnter(QWidget& window) {
  QWidget* focus = window.focusWidget();
  QTest::keyClick(focus != nullptr ? focus : &window, Qt::Key_Return);
}

// Has to be called before the modal opens, because opening one normally blocks its caller. The
// timer then fires from inside the modal's own event loop.
void WhenModalOpens(QObject& context, std::function<void(QWidget& modal)> whileOpen) {
  auto* poll = new QTimer(&context);
  // Shared, because the handler outlives this call and keeps reading the clock.
  auto waited = std::make_shared<QElapsedTimer>();
  waited->start();
  QObject::connect(poll, &QTimer::timeout, poll, [poll, waited, whileOpen = std::move(whileOpen)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) {
      // The deadline counts from the call to WhenModalOpens and is checked only while no visible
      // modal is found.
      if (waited->elapsed() > ModalDeadlineMs) {
        ADD_FAILURE() << "no modal window opened";
        poll->deleteLater();
      }
      return;
    }
    // Stopped before `whileOpen`, which may process events itself and would otherwise enter this
    // handler again. Deletion is deferred because the timer is still emitting its signal.
    poll->stop();
    poll->deleteLater();
    whileOpen(*modal);
    // `whileOpen` must leave the modal alive, as it is used once more here.
    PressEnter(*modal);
  });
  poll->start(0);
}

void MouseOnClient(Form& form, QEvent::Type type, MouseButton button, std::int32_t x,
                   std::int32_t y) {
  QtForm& native = QtFormOf(form);
  QWindow* window = native.Window().windowHandle();
  const QPoint point = InWindow(native, {x, y});
  // Every type other than a press is sent as a release.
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
  // An item with no holder sits on the menu bar itself, so its own action is clicked there;
  // otherwise it is the action of the drop-down that holds it.
  QAction* dropDown = holder != nullptr ? holder->menuAction() : &item.Action();
  auto* menuBar = qobject_cast<QMenuBar*>(holder != nullptr ? holder->parentWidget()
                                                            : item.Menu()->parentWidget());
  // A drop-down nested in another menu has that menu as its parent, so it ends here too.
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

QImage PaintedClient(Form& form) {
  return QtFormOf(form).ClientArea().grab().toImage();
}

TColor ScreenPixel(Form& form, std::int32_t x, std::int32_t y) {
  QtForm& native = QtFormOf(form);
  // One client pixel may come back as several device pixels; the top left one is read.
  const QImage pixel = GrabOfWindow(native.Window(), QRect(InWindow(native, {x, y}), QSize(1, 1)));
  return ToTColor(pixel.pixelColor(0, 0));
}

TColor WindowColor(Form& form) {
  return ToTColor(QtFormOf(form).ClientArea().palette().color(QPalette::Window));
}

sotomin::testing::ShapesCanvas FormShapes(Form& form, double ratio) {
  return sotomin::testing::ShapesCanvas(form.Canvas(), form.ClientWidth(), form.ClientHeight(),
                                        ratio, WindowColor(form));
}

namespace {

// A control at a fractional device position may reach a device pixel past its rectangle scaled.
sotomin::testing::Picture HidingPicture(Form& form, std::int32_t width, std::int32_t height,
                                        double ratio,
                                        std::function<TColor(std::int32_t, std::int32_t)> at,
                                        std::vector<Rect> hidden) {
  const QWidget& client = QtFormOf(form).ClientArea();
  for (const QWidget* control : client.findChildren<QWidget*>()) {
    // What a screen reader is told of the board draws nothing.
    if (dynamic_cast<const CanvasGraphic*>(control) != nullptr) {
      continue;
    }
    const QRect bounds = control->geometry();
    hidden.push_back({bounds.x(), bounds.y(), bounds.width(), bounds.height()});
  }
  std::vector<Rect> device;
  for (const Rect& rect : hidden) {
    // Each edge is scaled, then moved out by one device pixel. At a ratio of 1.5, a rectangle with
    // left 3 and width 2 has edges 5 and 8, widened to 4 and 9, so it hides device columns 4 to 8.
    const std::int32_t left = sotomin::testing::DevicePixel(ratio, rect.left) - 1;
    const std::int32_t top = sotomin::testing::DevicePixel(ratio, rect.top) - 1;
    device.push_back({left, top,
                      sotomin::testing::DevicePixel(ratio, rect.left + rect.width) + 1 - left,
                      sotomin::testing::DevicePixel(ratio, rect.top + rect.height) + 1 - top});
  }
  const TColor window = WindowColor(form);
  // Captures by value, so the picture can outlive the rectangles and the form's palette lookup.
  return {width, height, [=](std::int32_t x, std::int32_t y) {
            for (const Rect& rect : device) {
              if (x >= rect.left && x < rect.left + rect.width && y >= rect.top &&
                  y < rect.top + rect.height) {
                return window;
              }
            }
            return at(x, y);
          }};
}

}  // namespace

sotomin::testing::Picture BoardPicture(Form& form, const QImage& image, std::vector<Rect> hidden) {
  return HidingPicture(
      form, image.width(), image.height(), image.devicePixelRatio(),
      [image](std::int32_t x, std::int32_t y) {
        // QRgb keeps red in the high byte and TColor in the low one: red 0x12, green 0x34 and blue
        // 0x56 become 0x563412.
        const QRgb pixel = image.pixel(x, y);
        return static_cast<TColor>(qRed(pixel) | qGreen(pixel) << 8 | qBlue(pixel) << 16);
      },
      std::move(hidden));
}

sotomin::testing::Picture BoardPicture(Form& form, const RasterCanvas& canvas,
                                       std::vector<Rect> hidden) {
  // The picture refers to this raster without copying it, so the canvas must outlive the picture.
  const Raster& raster = canvas.Image();
  return HidingPicture(
      form, raster.Width(), raster.Height(), canvas.Ratio(),
      [&raster](std::int32_t x, std::int32_t y) { return raster.At(x, y); }, std::move(hidden));
}

}  // namespace sotomin::ui::qt::testing
