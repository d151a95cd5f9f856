#pragma once

#include <functional>
#include <unordered_map>

namespace sotomin::ui::win32 {

// The command ids of a form's buttons and menu items, and what each reports.
class CommandTable {
 public:
  int Add(std::function<void()> command);
  // Runs the command of an id; ids of no command (IDOK from the dialog manager, for one) are
  // ignored.
  void Invoke(int id) const;

 private:
  // Above IDOK, IDCANCEL and the other ids the dialog manager sends.
  int nextId_ = 100;
  std::unordered_map<int, std::function<void()>> commands_;
};

}  // namespace sotomin::ui::win32
