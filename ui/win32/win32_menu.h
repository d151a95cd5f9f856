#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/native.h"
#include "ui/widgets.h"
#include "ui/win32/command_table.h"
#include "ui/win32/windows_api.h"

namespace sotomin::ui::win32 {

// An item of a form's menu, known by its position in the menu that holds it (items are only
// ever appended). A drop-down has a popup menu of its own; a command has a command id.
class Win32MenuItem final : public native::MenuItem {
 public:
  Win32MenuItem(HMENU parent, UINT position, HMENU popup, native::WindowEvents& events,
                CommandTable& commands);

  void SetChecked(bool checked) override;
  native::MenuItem& AddCommand(const std::string& caption, ui::MenuItem& item) override;
  native::MenuItem& AddSeparator() override;

  HMENU Parent() const { return parent_; }
  UINT Position() const { return position_; }
  HMENU Popup() const { return popup_; }

 private:
  Win32MenuItem& Append();

  HMENU parent_;
  UINT position_;
  HMENU popup_;
  native::WindowEvents& events_;
  CommandTable& commands_;
  std::vector<std::unique_ptr<Win32MenuItem>> items_;
};

}  // namespace sotomin::ui::win32
