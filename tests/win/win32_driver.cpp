#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/contract/widget_driver.h"
#include "ui/win32/native_window.h"
#include "win32_test_support.h"

// The widget contract on real windows under Wine: the player's mouse is real input at the screen
// point (SendInput), so that a disabled window takes none of it; the keys that choose a menu item
// are real keys; the screen is what the window's device context holds.
namespace sotomin::ui::contract {
namespace {

using namespace std::chrono_literals;
using win32::WindowOf;
using win32::testing::ClientPixels;
using win32::testing::PumpUntil;

// How long a box or a modal form may stay up once it was told to close.
constexpr UINT CloseDeadlineMs = 10000;

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  return name;
}

bool IsBoxOrForm(HWND window) {
  const std::wstring name = ClassOf(window);
  return name == L"#32770" || name == win32::FormClassName;
}

std::vector<HWND> VisibleTopLevelWindows() {
  std::vector<HWND> windows;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM list) {
        if (IsWindowVisible(window)) {
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// Dispatches this thread's messages until its queue holds no input: the input sent before has
// then reached its window, or was dropped because the window was disabled.
void DeliverInput() {
  int quietRounds = 0;
  PumpUntil(
      [&] {
        quietRounds = HIWORD(GetQueueStatus(QS_INPUT)) == 0 ? quietRounds + 1 : 0;
        return quietRounds >= 2;
      },
      2s);
}

void SendMouse(DWORD flags, POINT screen) {
  SetCursorPos(screen.x, screen.y);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof(input));
  DeliverInput();
}

DWORD ButtonFlags(MouseButton button, bool down) {
  switch (button) {
    case MouseButton::Left:
      return down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    case MouseButton::Right:
      return down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
    case MouseButton::Middle:
      return down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
  }
  return 0;
}

POINT ClientToScreenPoint(HWND window, std::int32_t x, std::int32_t y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  return point;
}

INPUT Key(WORD key, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  return input;
}

void AddKeyPress(std::vector<INPUT>& keys, WORD key, int times = 1) {
  for (int i = 0; i < times; ++i) {
    keys.push_back(Key(key, true));
    keys.push_back(Key(key, false));
  }
}

// Where the player finds a menu item with the keyboard: the window whose menu bar holds its
// drop-down, the drop-down's index there, and how many commands stand before the item in it (the
// keyboard skips separators). No window when no window on the screen has the item.
struct MenuWay {
  HWND window = nullptr;
  int dropDown = -1;
  int commandsBefore = 0;
};

MenuWay WayTo(const MenuItem& item) {
  const win32::MenuItemPlace place = win32::PlaceOf(item);
  MenuWay way;
  for (const HWND window : VisibleTopLevelWindows()) {
    const HMENU bar = GetMenu(window);
    for (int i = 0; bar != nullptr && i < GetMenuItemCount(bar); ++i) {
      if (GetSubMenu(bar, i) == place.menu) {
        way.window = window;
        way.dropDown = i;
      }
    }
  }
  for (UINT i = 0; i < place.position; ++i) {
    if ((GetMenuState(place.menu, i, MF_BYPOSITION) & MF_SEPARATOR) == 0) {
      ++way.commandsBefore;
    }
  }
  return way;
}

class Win32Driver;
Win32Driver* activeDriver = nullptr;

class Win32Driver final : public WidgetDriver {
 public:
  Win32Driver()
      : application_(CreateWin32Application()),
        hook_(SetWindowsHookExW(WH_CBT, &Win32Driver::Hook, nullptr, GetCurrentThreadId())) {
    application_->Initialize();
    application_->SetTitle("Сотомин");
    activeDriver = this;
  }

  ~Win32Driver() override {
    UnhookWindowsHookEx(hook_);
    for (const UINT_PTR timer : {postTimer_, modalTimer_, closeTimer_}) {
      if (timer != 0) {
        KillTimer(nullptr, timer);
      }
    }
    activeDriver = nullptr;
  }

  Application& App() override { return *application_; }

  void Show(Form& form) override {
    const HWND window = WindowOf(form);
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == window; }))
        << "the form did not come to the foreground";
    UpdateWindow(window);
  }

  void Post(std::function<void()> task) override {
    posted_.push_back(std::move(task));
    if (postTimer_ == 0) {
      postTimer_ = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &Win32Driver::RunPosted);
    }
  }

  void WhenModalOpens(std::function<void()> whileOpen) override {
    whileModal_ = std::move(whileOpen);
    armed_ = true;
    shownBefore_ = VisibleTopLevelWindows();
  }

  void Press(Form& form, MouseButton button, std::int32_t x, std::int32_t y) override {
    SendMouse(ButtonFlags(button, true), ClientToScreenPoint(WindowOf(form), x, y));
  }

  void Release(Form& form, MouseButton button, std::int32_t x, std::int32_t y) override {
    SendMouse(ButtonFlags(button, false), ClientToScreenPoint(WindowOf(form), x, y));
  }

  void Click(Button& button) override {
    RECT bounds{};
    GetWindowRect(WindowOf(button), &bounds);
    const POINT centre{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    SendMouse(MOUSEEVENTF_LEFTDOWN, centre);
    SendMouse(MOUSEEVENTF_LEFTUP, centre);
  }

  // F10, Right to the drop-down, Down to open it at its first command, Down to the item,
  // Enter: all queued at once, for the menu's own loop to read.
  void Choose(MenuItem& item) override {
    const MenuWay way = WayTo(item);
    ASSERT_NE(way.window, nullptr) << "no window on the screen has the item";
    // A disabled window's menu bar takes no click, and the keys go to the window that is up.
    if (!IsWindowEnabled(way.window)) {
      return;
    }
    SetForegroundWindow(way.window);
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == way.window; }));
    std::vector<INPUT> keys;
    AddKeyPress(keys, VK_F10);
    AddKeyPress(keys, VK_RIGHT, way.dropDown);
    AddKeyPress(keys, VK_DOWN, 1 + way.commandsBefore);
    AddKeyPress(keys, VK_RETURN);
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    DeliverInput();
  }

  // What the close box sends its window.
  void CloseBox(Form& form) override { SendMessageW(WindowOf(form), WM_SYSCOMMAND, SC_CLOSE, 0); }
  // What the end of a session and tools that close windows post: a disabled window takes it too,
  // where it ignores the close box.
  bool RequestClose(Form& form) override {
    PostMessageW(WindowOf(form), WM_CLOSE, 0, 0);
    return true;
  }

  TColor Pixel(Form& form, std::int32_t x, std::int32_t y) override {
    return ClientPixels(WindowOf(form)).At(x, y);
  }

 private:
  static void CALLBACK RunPosted(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    Win32Driver* driver = activeDriver;
    if (driver == nullptr || driver->postTimer_ != timer) {
      return;
    }
    driver->postTimer_ = 0;
    std::function<void()> task = std::move(driver->posted_.front());
    driver->posted_.pop_front();
    if (!driver->posted_.empty()) {
      driver->postTimer_ = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &Win32Driver::RunPosted);
    }
    task();
  }

  // A box or a form is activated before it is complete: the task runs from its own modal loop.
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    Win32Driver* driver = activeDriver;
    if (code == HCBT_ACTIVATE && driver != nullptr && driver->armed_) {
      const auto window = reinterpret_cast<HWND>(wParam);
      if (IsBoxOrForm(window) && !driver->WasShownBefore(window)) {
        driver->armed_ = false;
        driver->modal_ = window;
        driver->modalTimer_ = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &Win32Driver::WhileModal);
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  bool WasShownBefore(HWND window) const {
    for (const HWND shown : shownBefore_) {
      if (shown == window) {
        return true;
      }
    }
    return false;
  }

  static void CALLBACK WhileModal(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    Win32Driver* driver = activeDriver;
    if (driver == nullptr || driver->modalTimer_ != timer) {
      return;
    }
    driver->modalTimer_ = 0;
    const HWND modal = driver->modal_;
    std::exchange(driver->whileModal_, nullptr)();
    PressEnter(modal);
    if (driver->closeTimer_ != 0) {
      KillTimer(nullptr, driver->closeTimer_);
    }
    driver->closing_ = modal;
    driver->closeTimer_ = SetTimer(nullptr, 0, CloseDeadlineMs, &Win32Driver::CloseDeadline);
  }

  // Enter goes to the control with the focus; the dialog manager of the modal loop turns it into
  // a press of the default button.
  static void PressEnter(HWND modal) {
    HWND focus = GetFocus();
    if (focus == nullptr || (focus != modal && !IsChild(modal, focus))) {
      focus = modal;
    }
    PostMessageW(focus, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageW(focus, WM_KEYUP, VK_RETURN, 0xC0000001);
  }

  static void CALLBACK CloseDeadline(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    Win32Driver* driver = activeDriver;
    if (driver == nullptr || driver->closeTimer_ != timer) {
      return;
    }
    driver->closeTimer_ = 0;
    const HWND modal = driver->closing_;
    if (IsWindow(modal) && IsWindowVisible(modal)) {
      ADD_FAILURE() << "Enter did not close the box or the modal form";
      PostMessageW(modal, ClassOf(modal) == L"#32770" ? WM_COMMAND : WM_CLOSE, IDOK, 0);
    }
  }

  std::unique_ptr<Application> application_;
  HHOOK hook_;
  std::deque<std::function<void()>> posted_;
  UINT_PTR postTimer_ = 0;
  std::function<void()> whileModal_;
  bool armed_ = false;
  std::vector<HWND> shownBefore_;
  HWND modal_ = nullptr;  // the box or form whileModal_ runs for
  UINT_PTR modalTimer_ = 0;
  HWND closing_ = nullptr;  // the box or form told to close
  UINT_PTR closeTimer_ = 0;
};

}  // namespace

std::unique_ptr<WidgetDriver> MakeWidgetDriver() {
  return std::make_unique<Win32Driver>();
}

}  // namespace sotomin::ui::contract
