/*
 * Keeps a Windows popup menu and the list of its item objects in step: each entry added to the
 * popup also gets an object, whose stored position SetChecked uses to address it.
 */
#include "ui/win32/win32_menu.h"

#include "ui/win32/text.h"

namespace sotomin::ui::win32 {

Win32MenuItem::Win32MenuItem(HMENU parent, UINT position, HMENU popup, native::WindowEvents& events,
                             CommandTable& commands)
    : parent_(parent), position_(position), popup_(popup), events_(events), commands_(commands) {}

void Win32MenuItem::SetChecked(bool checked) {
  CheckMenuItem(parent_, position_, MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
}

native::MenuItem& Win32MenuItem::AddCommand(const std::string& caption, ui::MenuItem& item) {
  // The handler keeps references, so the events object and item must outlive its use.
  const int id = commands_.Add([&events = events_, &item] { events.Choose(item); });
  AppendMenuW(popup_, MF_STRING, id, Widen(caption).c_str());
  return Append();
}

native::MenuItem& Win32MenuItem::AddSeparator() {
  AppendMenuW(popup_, MF_SEPARATOR, 0, nullptr);
  return Append();
}

Win32MenuItem& Win32MenuItem::Append() {
  // Separators count too: after two commands and a separator, the next position is 3.
  const auto position = static_cast<UINT>(items_.size());
  return *items_.emplace_back(
      std::make_unique<Win32MenuItem>(popup_, position, nullptr, events_, commands_));
}

}  // namespace sotomin::ui::win32
