#pragma once

#include <cstdint>
#include <memory>

#include "ui/widgets.h"

namespace sotomin::ui {

// The widget layer on Windows: every form a window of this process's one GUI thread.
std::unique_ptr<Application> CreateWin32Application();

namespace win32 {

// The MessageBoxW flags of a message box of that style.
std::uint32_t MessageBoxFlags(MessageStyle style);

}  // namespace win32
}  // namespace sotomin::ui
