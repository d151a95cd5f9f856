#include "ui/win32/win32_menu.h"

#include <stdexcept>
#include <utility>

#include "ui/win32/text.h"

namespace sotomin::ui::win32 {

Win32MenuItem::Win32MenuItem(HMENU parent, UINT position, HMENU popup, std::string caption,
                             CommandTable& commands)
    : parent_(parent),
      position_(position),
      popup_(popup),
      caption_(std::move(caption)),
      commands_(commands) {}

bool Win32MenuItem::Checked() const {
  const UINT state = GetMenuState(parent_, position_, MF_BYPOSITION);
  // All bits set: the menu is gone with its window.
  return state != static_cast<UINT>(-1) && (state & MF_CHECKED) != 0;
}

void Win32MenuItem::SetChecked(bool checked) {
  CheckMenuItem(parent_, position_, MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
}

MenuItem& Win32MenuItem::Add(const std::string& caption) {
  Win32MenuItem& item = Append(caption);
  AppendMenuW(popup_, MF_STRING, commands_.Add(item.onClick), Widen(caption).c_str());
  return item;
}

MenuItem& Win32MenuItem::AddSeparator() {
  // A separator's caption is the form designer's.
  Win32MenuItem& item = Append("-");
  AppendMenuW(popup_, MF_SEPARATOR, 0, nullptr);
  return item;
}

Win32MenuItem& Win32MenuItem::Append(const std::string& caption) {
  if (popup_ == nullptr) {
    throw std::logic_error("Only a drop-down menu holds items: " + caption_);
  }
  const auto position = static_cast<UINT>(items_.size());
  return *items_.emplace_back(
      std::make_unique<Win32MenuItem>(popup_, position, nullptr, caption, commands_));
}

}  // namespace sotomin::ui::win32
