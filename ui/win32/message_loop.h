#pragma once

namespace sotomin::ui::win32 {

// Waits for the next message of the thread and dispatches it, giving a form's keyboard messages
// to the dialog manager first, so that Tab moves between its controls and Enter presses its
// default button. False at WM_QUIT, which it posts again for the loops outside.
bool DispatchNextMessage();

}  // namespace sotomin::ui::win32
