// Times the whole-window repaint of the Hard board on the real main window (Win32 backend):
// invalidate and update, so every cell is painted before Repaint returns. The window is shown by
// the application's own message loop; a timer started before the loop runs the measurement
// inside it and then closes the window. Prints figures only.
//
// Usage: repaint_bench.exe [repetitions]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/main.h"
#include "app/startup.h"
#include "board/geometry.h"
#include "ui/win32/native_window.h"
#include "ui/win32/win32_application.h"

namespace sotomin {
namespace {

int repetitions = 500;

double Seconds(LONGLONG ticks) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

LONGLONG Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void Measure(TfmMain& window) {
  window.mmiHardClick();
  RECT outer{};
  const auto* native = dynamic_cast<const ui::win32::NativeWindow*>(&window.Form());
  if (native != nullptr) {
    GetWindowRect(native->Window(), &outer);
  }
  // A few repaints first, so that the fonts and brushes are in the caches.
  for (int i = 0; i < 10; ++i) {
    window.Repaint();
  }
  std::vector<double> times;
  times.reserve(repetitions);
  for (int i = 0; i < repetitions; ++i) {
    const LONGLONG start = Now();
    window.Repaint();
    times.push_back(Seconds(Now() - start));
  }
  const std::int32_t cells = CellCount(window.state.boardSize);
  const double median = Median(times);
  std::printf("Hard board (n = %d, %d cells, window %ld x %ld): whole-window repaint\n",
              window.state.boardSize, cells, outer.right - outer.left, outer.bottom - outer.top);
  std::printf("  median %.3f ms over %d repaints (fastest %.3f ms, slowest %.3f ms)\n",
              median * 1e3, repetitions, *std::min_element(times.begin(), times.end()) * 1e3,
              *std::max_element(times.begin(), times.end()) * 1e3);
  std::printf("  %.2f us per cell\n", median * 1e6 / cells);
}

void CALLBACK RunMeasurement(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  Measure(*fmMain);
  fmMain->mmiExitClick();
}

}  // namespace
}  // namespace sotomin

int wmain(int argc, wchar_t** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  if (argc > 1) {
    sotomin::repetitions = std::max(1, static_cast<int>(std::wcstol(argv[1], nullptr, 10)));
  }
  const std::unique_ptr<sotomin::ui::Application> application =
      sotomin::ui::CreateWin32Application();
  application->Initialize();
  application->SetTitle(sotomin::ApplicationTitle);
  const std::unique_ptr<sotomin::TfmMain> window = sotomin::TfmMain::Create(*application);
  if (window == nullptr) {
    std::fprintf(stderr, "the main window could not be created\n");
    return 1;
  }
  // The first message the loop takes after showing the window.
  SetTimer(nullptr, 0, 0, sotomin::RunMeasurement);
  application->Run(window->Form());
  return 0;
}
