#pragma once

#include "app/main.h"
#include "ui/widgets.h"

namespace sotomin {

inline constexpr char ApplicationTitle[] = "Сотомин";

// The whole run of the program on a widget backend, from start-up to the main window's close.
// Returns the exit code: 1 when start-up is impossible, 0 otherwise.
int RunProgram(ui::Application& application, const SystemServices& services = {});

}  // namespace sotomin
