/*
 * Finds the window and menu handles behind the ui interfaces by reference casts, which throw
 * std::bad_cast for an object of another kind.
 */
#include "ui/win32/win32_handles.h"

#include "ui/form_core.h"
#include "ui/win32/native_window.h"
#include "ui/win32/win32_controls.h"
#include "ui/win32/win32_menu.h"

namespace sotomin::ui::win32 {

HWND WindowOf(const Form& form) {
  return dynamic_cast<const NativeWindow&>(NativeOf(form)).Window();
}

HWND WindowOf(const Control& control) {
  return dynamic_cast<const NativeWindow&>(control).Window();
}

// Asking makes the tooltip if none was tried yet.
HWND TooltipOf(const Panel& panel) {
  return dynamic_cast<const Win32Panel&>(panel).Tooltip();
}

MenuItemPlace PlaceOf(const MenuItem& item) {
  const auto& native = dynamic_cast<const Win32MenuItem&>(NativeOf(item));
  return {native.Parent(), native.Position(), native.Popup()};
}

}  // namespace sotomin::ui::win32
