#pragma once

#include <QWidget>

namespace sotomin::ui::qt {

// Asks the window manager for a frame with a close box alone around the top-level widget, which
// must not have been shown yet. Qt's Motif hints for a window without minimise and maximise
// buttons already ask for that, and most window managers follow them; openbox draws its buttons
// from the window's type alone, and this types the window for it. Does nothing elsewhere.
void AskForCloseBoxAlone(QWidget& window);

}  // namespace sotomin::ui::qt
