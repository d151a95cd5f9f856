#pragma once

// Marks of the way from the process's start to its first painted window, for the start-up
// benchmark: built with SOTOMIN_STARTUP_TRACE, each mark writes one line to standard error, the
// wall-clock time in nanoseconds since 1970 and the stage that has just ended. Without it a mark
// is nothing, and the program does not change.
namespace sotomin::ui::win32 {

#ifdef SOTOMIN_STARTUP_TRACE
void TraceStartup(const char* stage);
#else
inline void TraceStartup(const char*) {}
#endif

}  // namespace sotomin::ui::win32
