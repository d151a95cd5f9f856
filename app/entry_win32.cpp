/*
 * Starts the program on Windows: creates the Win32 backend, lends it to RunProgram and returns
 * that result as the exit code.
 */
#include <windows.h>

#include <memory>

#include "app/startup.h"
#include "ui/win32/startup_trace.h"
#include "ui/win32/win32_application.h"

// The command line is not read.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  sotomin::ui::win32::TraceStartup("process started");
  const std::unique_ptr<sotomin::ui::Application> application =
      sotomin::ui::CreateWin32Application();
  return sotomin::RunProgram(*application);
}
