#pragma once

#include <functional>
#include <unordered_map>

namespace sotomin::ui::win32 {

// The command ids of a form's buttons and menu items, and the click handler behind each.
class CommandTable {
 public:
  // The handler is a member of a control or item that lives as long as the form.
  int Add(std::function<void()>& onClick);
  // Runs the handler of a command id; ids of no command (IDOK from the dialog manager, for
  // one) are ignored.
  void Invoke(int id) const;

 private:
  // Above IDOK, IDCANCEL and the other ids the dialog manager sends.
  int nextId_ = 100;
  std::unordered_map<int, std::function<void()>*> handlers_;
};

}  // namespace sotomin::ui::win32
