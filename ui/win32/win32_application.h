#pragma once

#include <memory>

#include "ui/widgets.h"

namespace sotomin::ui {

// The widget layer on Windows: every form a window of this process's one GUI thread. The
// executable's icon is its resource 1 (app/resources/resource_ids.h).
std::unique_ptr<Application> CreateWin32Application();

}  // namespace sotomin::ui
