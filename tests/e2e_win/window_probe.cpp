// Prints the program's windows as one JSON document on standard output: every top-level window
// of the form class, of the message-box class and of the tooltip class, whichever process owns
// it, with its caption, state, pixels per inch, outer and client rectangles on the screen (in
// device pixels), its X window, the window that has its thread's keyboard focus, and its child
// controls with their texts, rectangles in the parent's client coordinates and, for edits, the
// selection. The end-to-end test runs it in the prefix of the game under test and reads the
// game's state from it.
//
// "window_probe close <handle>" instead posts WM_CLOSE to that window (a handle as the document
// gives it), as the end of a session and tools that close windows do: the window alone, whether
// or not it is enabled. It fails when no such window takes the message.
//
// "window_probe clipboard" puts the text it reads on standard input (UTF-8) on the clipboard, for
// the player to paste: typing a long text key by key would take minutes.
//
// Texts are read with WM_GETTEXT, which Wine carries across processes; an edit's text is the one
// it shows, not the window name it was created with. Everything outside printable ASCII is
// written as \uXXXX, so the output does not depend on the console's code page.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

std::string JsonHandle(HWND window) {
  return std::to_string(reinterpret_cast<UINT_PTR>(window));
}

// An edit's selection as [start, end]; [0, 0] for a busy program or a text too long for the
// answer's 16-bit halves.
std::string Selection(HWND edit) {
  DWORD_PTR selection = 0;
  if (!SendMessageTimeoutW(edit, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, TextTimeoutMs, &selection) ||
      selection == static_cast<DWORD>(-1)) {
    selection = 0;
  }
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) of "[" + a std::string.
  std::string text = "[";
  text += std::to_string(LOWORD(selection));
  text += ", ";
  text += std::to_string(HIWORD(selection));
  return text + "]";
}

std::string DescribeChild(HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  const std::wstring className = ClassOf(child);
  std::string described =
      "{\"class\": " + JsonString(className) + ", \"text\": " + JsonString(TextOf(child)) +
      ", \"handle\": " + JsonHandle(child) + ", \"id\": " + std::to_string(GetDlgCtrlID(child)) +
      ", \"visible\": " + JsonBool(IsWindowVisible(child)) + ", \"rect\": " + JsonRect(rect);
  if (_wcsicmp(className.c_str(), L"Edit") == 0) {
    described += ", \"selection\": " + Selection(child);
  }
  return described + "}";
}

// The window with the keyboard focus of the window's thread, which the keyboard goes to while
// the thread is in the foreground.
HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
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
         ", \"text\": " + JsonString(TextOf(window)) + ", \"handle\": " + JsonHandle(window) +
         ", \"focus\": " + JsonHandle(FocusOf(window)) +
         ", \"x_window\": " + std::to_string(x_window) +
         ", \"process\": " + std::to_string(process) +
         ", \"visible\": " + JsonBool(IsWindowVisible(window)) +
         ", \"enabled\": " + JsonBool(IsWindowEnabled(window)) +
         ", \"foreground\": " + JsonBool(GetForegroundWindow() == window) +
         ", \"dpi\": " + std::to_string(GetDpiForWindow(window)) +
         ", \"rect\": " + JsonRect(outer) + ", \"client\": " + JsonRect(client) +
         ", \"children\": [" + described + "]}";
}

bool IsOfInterest(HWND window) {
  const std::wstring name = ClassOf(window);
  // The last is the class of the tooltips that show hints (TOOLTIPS_CLASSW).
  return name == L"SotominForm" || name == L"#32770" || name == L"tooltips_class32";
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

// Standard input as UTF-8, whole, its bytes as they come.
std::wstring ReadInput() {
  _setmode(_fileno(stdin), _O_BINARY);
  std::string bytes;
  char chunk[4096];
  while (const size_t read = std::fread(chunk, 1, sizeof chunk, stdin)) {
    bytes.append(chunk, read);
  }
  if (bytes.empty()) {
    return {};
  }
  std::wstring text(bytes.size(), L'\0');
  text.resize(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()),
                                  text.data(), static_cast<int>(text.size())));
  return text;
}

int PutOnClipboard() {
  const std::wstring text = ReadInput();
  const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) {
    std::fprintf(stderr, "no memory for the clipboard's text\n");
    return 1;
  }
  std::memcpy(GlobalLock(memory), text.c_str(), bytes);
  GlobalUnlock(memory);
  if (!OpenClipboard(nullptr)) {
    GlobalFree(memory);
    std::fprintf(stderr, "the clipboard does not open: error %lu\n", GetLastError());
    return 1;
  }
  EmptyClipboard();
  // The clipboard owns the memory once it takes it.
  const bool taken = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!taken) {
    GlobalFree(memory);
    std::fprintf(stderr, "the clipboard did not take the text\n");
    return 1;
  }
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
  if (argc == 2 && std::wcscmp(argv[1], L"clipboard") == 0) {
    return sotomin::PutOnClipboard();
  }
  std::fprintf(stderr, "usage: window_probe [close <handle> | clipboard]\n");
  return 2;
}
