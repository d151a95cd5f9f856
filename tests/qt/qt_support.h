#pragma once

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/raster_canvas.h"
#include "input/mouse_button.h"
#include "tests/support/board_picture.h"
#include "tests/support/shapes_canvas.h"
#include "ui/qt/qt_form.h"
#include "ui/qt/qt_menu.h"

// The player's hands and eyes on the Qt backend, for the contract's driver and the Qt tests.
namespace sotomin::ui::qt::testing {

// Shows the form and waits until the window system has exposed its window.
void ShowAndWait(Form& form);
// The Enter key, to the window's focus widget.
void PressEnter(QWidget& window);
// Once a modal window is up (the next message box or modal form, from inside its loop): runs
// `whileOpen` on it, then presses Enter. The wait belongs to `context` and ends with it.
void WhenModalOpens(QObject& context, std::function<void(QWidget& modal)> whileOpen);
// A mouse button pressed or released at a client point, which may lie outside the window.
void MouseOnClient(Form& form, QEvent::Type type, MouseButton button, std::int32_t x,
                   std::int32_t y);
// A left click on the middle of the widget.
void ClickWidget(QWidget& widget);
// Opens the item's drop-down from the menu bar and clicks the item, as the player does; nothing
// happens when the drop-down does not open.
void Choose(MenuItem& item);
// The client area as the screen shows it, in device pixels, and one of its pixels, once the
// window's pending updates, which wait for the screen's next frame, are painted.
QImage ScreenOfClient(Form& form);
TColor ScreenPixel(Form& form, std::int32_t x, std::int32_t y);
// The client area as its paint event draws it, in device pixels. The offscreen platform cuts a
// screen grab of a scaled window to the window's size in client pixels; the real screen's
// pixels at a ratio are the end-to-end test's.
QImage PaintedClient(Form& form);

// The colour of the client area's background, which the canvas leaves where it draws nothing.
TColor WindowColor(Form& form);

// The shapes that a form's canvas draws, in software at a ratio, with the form's own text
// metrics; the texts themselves are left out, and their boxes noted.
sotomin::testing::ShapesCanvas FormShapes(Form& form, double ratio);

// A picture of the client area in device pixels (an image's, or a canvas's) in which the controls'
// rectangles and the boxes given show the window's colour: what the board's painting alone puts
// there.
sotomin::testing::Picture BoardPicture(Form& form, const QImage& image,
                                       std::vector<Rect> hidden = {});
sotomin::testing::Picture BoardPicture(Form& form, const RasterCanvas& canvas,
                                       std::vector<Rect> hidden = {});

}  // namespace sotomin::ui::qt::testing
