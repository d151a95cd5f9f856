#pragma once

#include "ui/widgets.h"
#include "ui/win32/gdi_object.h"
#include "ui/win32/windows_api.h"

// The Windows objects behind the widgets of ui/win32, for code that has to reach the system
// directly: tests, and the entry point should it need one. Each takes a widget of this backend.
namespace sotomin::ui::win32 {

HWND WindowOf(const Form& form);
HWND WindowOf(const Control& control);
// The tooltip that shows a panel's hint; null for a panel without one.
HWND TooltipOf(const Panel& panel);

// Where a menu item stands: the menu that holds it and its position there, and the popup it
// opens (null for a command or a separator).
struct MenuItemPlace {
  HMENU menu = nullptr;
  UINT position = 0;
  HMENU popup = nullptr;
};
MenuItemPlace PlaceOf(const MenuItem& item);

}  // namespace sotomin::ui::win32
