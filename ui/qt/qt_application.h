#pragma once

#include <memory>

#include "ui/widgets.h"

namespace sotomin::ui {

// The widget layer over Qt Widgets: every form a window of the one GUI thread. The QApplication
// is the entry point's; it must exist before this object and outlive it.
std::unique_ptr<Application> CreateQtApplication();

}  // namespace sotomin::ui
