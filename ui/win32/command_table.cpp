/*
 * Gives each added command the next id, counting up from 100 without reuse, and later runs it by
 * that id.
 */
#include "ui/win32/command_table.h"

#include <utility>

namespace sotomin::ui::win32 {

int CommandTable::Add(std::function<void()> command) {
  const int id = nextId_++;
  commands_.emplace(id, std::move(command));
  return id;
}

void CommandTable::Invoke(int id) const {
  if (const auto found = commands_.find(id); found != commands_.end()) {
    found->second();
  }
}

}  // namespace sotomin::ui::win32
