#pragma once

#include "ui/win32/windows_api.h"

// Marks of the way from the process's start to its first painted window, for the start-up
// benchmark: built with SOTOMIN_STARTUP_TRACE, each mark writes one line to standard error, the
// wall-clock time in nanoseconds since 1970 and the stage that has just ended. Without it a mark
// is nothing, and the program does not change.
namespace sotomin::ui::win32 {

#ifdef SOTOMIN_STARTUP_TRACE
void TraceStartup(const char* stage);
// A paint of the window: "form painted", or "hidden form painted" before it is shown.
void TracePaint(HWND window);
#else
inline void TraceStartup(const char*) {}
inline void TracePaint(HWND) {}
#endif

}  // namespace sotomin::ui::win32
