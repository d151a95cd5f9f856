#include "ui/win32/startup_trace.h"

#ifdef SOTOMIN_STARTUP_TRACE
#include <cstdint>
#include <cstdio>

#include "ui/win32/windows_api.h"

namespace sotomin::ui::win32 {

// The same clock as the benchmark's time.time_ns() on the host: Wine reads the system's
// real-time clock. Written at once, unbuffered, so that a mark is out before the next stage.
void TraceStartup(const char* stage) {
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  const std::uint64_t ticks = (std::uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;
  constexpr std::uint64_t TicksFrom1601To1970 = 116444736000000000;
  char line[128];
  const int length =
      std::snprintf(line, sizeof line, "%llu %s\n",
                    static_cast<unsigned long long>((ticks - TicksFrom1601To1970) * 100), stage);
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, static_cast<DWORD>(length), &written, nullptr);
}

void TracePaint(HWND window) {
  TraceStartup(IsWindowVisible(window) ? "form painted" : "hidden form painted");
}

}  // namespace sotomin::ui::win32
#endif
