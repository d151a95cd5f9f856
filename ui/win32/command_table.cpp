#include "ui/win32/command_table.h"

namespace sotomin::ui::win32 {

int CommandTable::Add(std::function<void()>& onClick) {
  const int id = nextId_++;
  handlers_.emplace(id, &onClick);
  return id;
}

void CommandTable::Invoke(int id) const {
  const auto found = handlers_.find(id);
  if (found != handlers_.end() && *found->second) {
    (*found->second)();
  }
}

}  // namespace sotomin::ui::win32
