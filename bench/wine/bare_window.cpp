// The floor of the start-up benchmark: the least a program of the game's kind does before its
// window shows. A fixed-frame window with a menu, where and as large as the game's main window at
// the Medium level, painted once with the covered cells' grey, so that the benchmark sees it
// as it sees the first painted board. Built statically with the same compiler as the game; built
// with start-up marks, it marks the same stages as the game.
#include <windows.h>

#include "ui/win32/startup_trace.h"

using sotomin::ui::win32::TraceStartup;

namespace {

// The game's main window at the Medium level: its position and outer size.
constexpr int Left = 353;
constexpr int Top = 170;
constexpr int Width = 526;
constexpr int Height = 446;
constexpr COLORREF Covered = RGB(160, 160, 160);

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      const HBRUSH grey = CreateSolidBrush(Covered);
      FillRect(dc, &client, grey);
      DeleteObject(grey);
      EndPaint(window, &paint);
      TraceStartup("form painted");
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  TraceStartup("process started");
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = &Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"BareWindow";
  if (RegisterClassExW(&windowClass) == 0) {
    return 1;
  }
  const HMENU menuBar = CreateMenu();
  const HMENU game = CreatePopupMenu();
  AppendMenuW(game, MF_STRING, 1, L"Exit");
  AppendMenuW(menuBar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(game), L"Game");
  const HWND window =
      CreateWindowExW(0, windowClass.lpszClassName, L"Bare window",
                      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, Left, Top, Width,
                      Height, nullptr, menuBar, instance, nullptr);
  if (window == nullptr) {
    return 1;
  }
  TraceStartup("form created");
  ShowWindow(window, SW_SHOWNORMAL);
  TraceStartup("main form shown");
  UpdateWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
