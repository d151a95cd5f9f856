// Prints the program's windows as one JSON document on standard output: every top-level window
// of the form class and of the message-box class, whichever process owns it, with its caption,
// state, outer and client rectangles on the screen, its X window, and its child controls with their
// texts and rectangles in the parent's client coordinates. The end-to-end test runs it in the
// prefix of the game under test and reads the game's state from it.
//
// "window_probe close <handle>" instead posts WM_CLOSE to that window (a handle as the document
// gives it), as the end of a session and tools that close windows do: the window alone, whether
// or not it is enabled. It fails when no such window takes the message.
//
// Texts are read with WM_GETTEXT, which Wine carries across processes; an edit's text is the one
// it shows, not the window name it was created with. Everything outside printable ASCII is
// written as \uXXXX, so the output does not depend on the console's code page.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace sotomin {
namespace {

constexpr UINT TextTimeoutMs = 2000;

std::string JsonString(const std::wstring& text) {
  std::string out = "\"";
  for (const wchar_t unit : text) {
    if (unit >= 0x20 && unit < 0x7f && unit != L'"' && unit != L'\\') {
      out += static_cast<char>(unit);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(unit));
      out += escaped;
    }
  }
  return out + "\"";
}

std::string JsonRect(const RECT& rect) {
  char text[96];
  std::snprintf(text, sizeof text, "[%ld, %ld, %ld, %ld]", rect.left, rect.top,
                rect.right - rect.left, rect.bottom - rect.top);
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  return name;
}

// A window of a busy process must not hang the probe: the text then reads as empty.
std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, TextTimeoutMs,
                           &length)) {
    return {};
  }
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG, TextTimeoutMs, &copied)) {
    return {};
  }
  text.resize(copied);
  return text;
}

std::string JsonBool(bool value) {
  return value ? "true" : "false";
}

std::string DescribeChild(HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return "{\"class\": " + JsonString(ClassOf(child)) + ", \"text\": " + JsonString(TextOf(child)) +
         ", \"id\": " + std::to_string(GetDlgCtrlID(child)) +
         ", \"visible\": " + JsonBool(IsWindowVisible(child)) + ", \"rect\": " + JsonRect(rect) +
         "}";
}

BOOL CALLBACK CollectChild(HWND child, LPARAM children) {
  reinterpret_cast<std::vector<HWND>*>(children)->push_back(child);
  return TRUE;
}

std::string DescribeTopLevel(HWND window) {
  RECT outer{};
  GetWindowRect(window, &outer);
  RECT client{};
  GetClientRect(window, &client);
  MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);

  std::vector<HWND> children;
  EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&children));
  std::string described;
  for (const HWND child : children) {
    if (GetParent(child) != window) {
      continue;  // a control's own parts
    }
    described += (described.empty() ? "" : ", ") + DescribeChild(child);
  }
  // Wine's X11 driver keeps the X window of a top-level window in this property.
  const auto x_window = reinterpret_cast<UINT_PTR>(GetPropW(window, L"__wine_x11_whole_window"));
  return "{\"class\": " + JsonString(ClassOf(window)) +
         ", \"text\": " + JsonString(TextOf(window)) +
         ", \"handle\": " + std::to_string(reinterpret_cast<UINT_PTR>(window)) +
         ", \"x_window\": " + std::to_string(x_window) +
         ", \"process\": " + std::to_string(process) +
         ", \"visible\": " + JsonBool(IsWindowVisible(window)) +
         ", \"enabled\": " + JsonBool(IsWindowEnabled(window)) +
         ", \"foreground\": " + JsonBool(GetForegroundWindow() == window) +
         ", \"rect\": " + JsonRect(outer) + ", \"client\": " + JsonRect(client) +
         ", \"children\": [" + described + "]}";
}

bool IsOfInterest(HWND window) {
  const std::wstring name = ClassOf(window);
  return name == L"SotominForm" || name == L"#32770";
}

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM windows) {
  if (IsOfInterest(window)) {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  }
  return TRUE;
}

int PrintWindows() {
  std::vector<HWND> windows;
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&windows));
  std::string out = "[";
  for (const HWND window : windows) {
    out += (out.size() > 1 ? ",\n" : "") + DescribeTopLevel(window);
  }
  out += "]\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  return 0;
}

int PostClose(const wchar_t* handle) {
  wchar_t* end = nullptr;
  const auto window =
      reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::wcstoull(handle, &end, 10)));
  if (*handle == L'\0' || *end != L'\0' || !IsWindow(window)) {
    std::fprintf(stderr, "no window %ls\n", handle);
    return 1;
  }
  if (!PostMessageW(window, WM_CLOSE, 0, 0)) {
    std::fprintf(stderr, "WM_CLOSE not posted: error %lu\n", GetLastError());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace sotomin

int wmain(int argc, wchar_t** argv) {
  if (argc == 1) {
    return sotomin::PrintWindows();
  }
  if (argc == 3 && std::wcscmp(argv[1], L"close") == 0) {
    return sotomin::PostClose(argv[2]);
  }
  std::fprintf(stderr, "usage: window_probe [close <handle>]\n");
  return 2;
}
