/*
 * Takes one message from the thread's queue, offers it to the dialog manager if it comes from the
 * keyboard, and dispatches it normally if not handled there.
 */
#include "ui/win32/message_loop.h"

#include "ui/win32/native_window.h"
#include "ui/win32/windows_api.h"

namespace sotomin::ui::win32 {
namespace {

bool HandledByDialogManager(MSG& message) {
  if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) {
    return false;
  }
  // Keys arrive at the focused control, but IsDialogMessageW needs the form around it.
  const HWND root = GetAncestor(message.hwnd, GA_ROOT);
  return root != nullptr && IsFormWindow(root) && IsDialogMessageW(root, &message);
}

}  // namespace

bool DispatchNextMessage() {
  MSG message;
  const BOOL result = GetMessageW(&message, nullptr, 0, 0);
  if (result == 0) {
    PostQuitMessage(static_cast<int>(message.wParam));
    return false;
  }
  // GetMessageW reports an error as -1; no quit message is posted for it.
  if (result == -1) {
    return false;
  }
  if (!HandledByDialogManager(message)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

}  // namespace sotomin::ui::win32
