#pragma once

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "canvas/canvas.h"
#include "canvas/mouse_button.h"
#include "ui/qt/qt_form.h"
#include "ui/qt/qt_menu.h"

// The player's hands and eyes on the Qt backend, for the contract's driver and the Qt tests.
namespace sotomin::ui::qt::testing {

// Shows the form and waits until the window system has exposed its window.
void ShowAndWait(QtForm& form);
// The Enter key, to the window's focus widget.
void PressEnter(QWidget& window);
// Once a modal window is up (the next message box or modal form, from inside its loop): runs
// `whileOpen` on it, then presses Enter. The wait belongs to `context` and ends with it.
void WhenModalOpens(QObject& context, std::function<void(QWidget& modal)> whileOpen);
// A mouse button pressed or released at a client point, which may lie outside the window.
void MouseOnClient(QtForm& form, QEvent::Type type, MouseButton button, std::int32_t x,
                   std::int32_t y);
// A left click on the middle of the widget.
void ClickWidget(QWidget& widget);
// Opens the item's drop-down from the menu bar and clicks the item, as the player does; nothing
// happens when the drop-down does not open.
void Choose(QtMenuItem& item);
// The client area as the screen shows it, and one of its pixels.
QImage ScreenOfClient(QtForm& form);
TColor ScreenPixel(QtForm& form, std::int32_t x, std::int32_t y);

}  // namespace sotomin::ui::qt::testing
