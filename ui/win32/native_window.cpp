#include "ui/win32/native_window.h"

#include <iterator>
#include <string_view>

namespace sotomin::ui::win32 {

LRESULT CALLBACK OwnClassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* created = static_cast<OwnClassWindow*>(create->lpCreateParams);
    created->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  auto* object = reinterpret_cast<OwnClassWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (object == nullptr) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  const LRESULT result = object->HandleMessage(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The window's last message: the object no longer has one.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    object->window_ = nullptr;
  }
  return result;
}

namespace {

bool Register(const wchar_t* name, UINT style, HBRUSH background) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = style;
  windowClass.lpfnWndProc = &OwnClassProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  return RegisterClassExW(&windowClass) != 0;
}

}  // namespace

const wchar_t* RegisteredClassName(OwnClass kind) {
  // A second press in quick succession arrives as a double click, which is a press too; the
  // erase before every paint clears what the program does not draw. Each form has a device
  // context of its own, which its canvas keeps for drawing outside the paint event.
  static const bool form =
      Register(FormClassName, CS_DBLCLKS | CS_OWNDC, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  // A panel's paint fills its whole face.
  static const bool panel = Register(PanelClassName, 0, nullptr);
  if (kind == OwnClass::Form) {
    return form ? FormClassName : nullptr;
  }
  return panel ? PanelClassName : nullptr;
}

bool IsFormWindow(HWND window) {
  wchar_t className[std::size(FormClassName) + 1] = {};
  GetClassNameW(window, className, static_cast<int>(std::size(className)));
  return std::wstring_view(className) == FormClassName;
}

OwnClassWindow::~OwnClassWindow() {
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  }
}

LRESULT OwnClassWindow::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace sotomin::ui::win32
