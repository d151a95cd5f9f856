/*
 * Gives the tests real windows to work on and keeps a hung message loop from hanging the run. It
 * sets up the application and its form designs, can change the session's non-client metrics for
 * one test, pumps messages up to a deadline, copies a client area's pixels, and answers message
 * boxes by itself. Timer and hook callbacks carry no pointer to an object, so LoopDeadline and
 * MessageBoxCloser find theirs through a global that the constructor sets and the destructor
 * clears: one of each may live at a time. The timer callbacks run while some loop on this thread
 * dispatches messages.
 */
#include "win32_test_support.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/resources/icon_data.h"

namespace sotomin::ui::win32::testing {

void PrintTo(const OuterSize& size, std::ostream* out) {
  *out << size.width << "x" << size.height;
}

std::string NameOf(const ::testing::TestParamInfo<OuterSize>& size) {
  return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
}

FormDesign MainFormDesign() {
  FormDesign design;
  design.caption = "Сотомин (тест)";
  design.left = 353;
  design.top = 170;
  design.clientWidth = 578;
  design.clientHeight = 508;
  design.font = DesignFont;
  design.icon = {.ico = icon_data::Ico, .png = icon_data::Png};
  return design;
}

// Without a menu bar the classic frame adds 6 to the width and 25 to the height, so this client
// height of 101 reads back as an outer height of 126.
FormDesign DialogDesign() {
  FormDesign design;
  design.caption = "Выбор";
  design.left = 391;
  design.top = 249;
  design.clientWidth = 246;
  design.clientHeight = 101;
  design.minimizeBox = false;
  design.font = DesignFont;
  return design;
}

void Win32Test::SetUp() {
  application_ = CreateWin32Application();
  application_->Initialize();
  application_->SetTitle("Сотомин");
}

std::unique_ptr<Form> Win32Test::CreateForm(const FormDesign& design, Form* owner) {
  auto form = application_->CreateForm(design, owner);
  // A null form is recorded as a failure and still returned: a fatal assertion cannot stand in a
  // function that returns a value.
  EXPECT_NE(form, nullptr);
  return form;
}

void Win32Test::RunAndClose(Form& form) {
  const HWND window = WindowOf(form);
  // Posted rather than sent: the message waits in the queue until Run's loop takes it. Sent, it
  // would be handled before Run had made this the main form.
  PostMessageW(window, WM_CLOSE, 0, 0);
  const LoopDeadline deadline([&] {
    ADD_FAILURE() << "Run went on after the main form was closed";
    DestroyWindow(window);
  });
  application_->Run(form);
}

// The fatal assertions leave this function early. The changed_ flag is set only once the system
// has taken the new metrics, so TearDown puts back nothing that was not changed.
void ChangedMetricsTest::SetUpWith(const std::function<void(NONCLIENTMETRICSW&)>& change) {
  saved_.cbSize = sizeof(saved_);
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(saved_), &saved_, 0));
  // Tests add to the classic values, so a session that starts from others would give wrong
  // expected sizes.
  ASSERT_EQ(GetSystemMetrics(SM_CYCAPTION), 19) << "the session's metrics are not the classic";
  NONCLIENTMETRICSW changed = saved_;
  change(changed);
  // The last argument of 0 keeps the change out of the user's profile and broadcasts no settings
  // message.
  ASSERT_TRUE(SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(changed), &changed, 0));
  changed_ = true;
  Win32Test::SetUp();
}

// The application is still alive here: it is a member of the fixture and goes with it, after the
// metrics are back.
void ChangedMetricsTest::TearDown() {
  if (changed_) {
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(saved_), &saved_, 0);
  }
}

void PumpWaiting() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Pumps before it tests, so the condition sees the effect of messages already waiting. The
// condition is tested before the clock, so it is tried at least once, and one that comes true in
// the last round still counts.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (true) {
    PumpWaiting();
    if (condition()) {
      return true;
    }
    if (std::chrono::steady_clock::now() >= end) {
      return false;
    }
    // Sleeps until a message comes, but no longer than 10 ms, so that a condition that changes
    // without any message is noticed too.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

namespace {

LoopDeadline* activeDeadline = nullptr;

}  // namespace

// A timer without a window gets a fresh id from the system, and its message goes to the thread's
// queue, so whichever loop is running calls Expire.
LoopDeadline::LoopDeadline(std::function<void()> expire, std::chrono::milliseconds after)
    : expire_(std::move(expire)),
      timer_(SetTimer(nullptr, 0, static_cast<UINT>(after.count()), &LoopDeadline::Expire)) {
  activeDeadline = this;
}

LoopDeadline::~LoopDeadline() {
  KillTimer(nullptr, timer_);
  activeDeadline = nullptr;
}

// The timer is stopped first, so it fires once even if the action pumps messages. KillTimer leaves
// a timer message already queued in place, so the id is compared: a late tick of an earlier
// deadline must not set off the present one.
void CALLBACK LoopDeadline::Expire(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (activeDeadline != nullptr && activeDeadline->timer_ == timer) {
    activeDeadline->expire_();
  }
}

ClientPixels::ClientPixels(HWND window) {
  UpdateWindow(window);
  RECT client{};
  GetClientRect(window, &client);
  width_ = client.right;
  height_ = client.bottom;
  // Rows of 32-bit pixels need no padding, so the bitmap is one run of width times height values
  // and can be copied whole.
  bgra_.resize(static_cast<std::size_t>(width_) * height_);

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width_;
  info.bmiHeader.biHeight = -height_;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const HDC windowDc = GetDC(window);
  const HDC memoryDc = CreateCompatibleDC(windowDc);
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ previous = SelectObject(memoryDc, bitmap);
  BitBlt(memoryDc, 0, 0, width_, height_, windowDc, 0, 0, SRCCOPY);
  // GDI may batch its calls: without the flush the bits could be read before the copy has reached
  // them.
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  bgra_.assign(pixels, pixels + bgra_.size());
  // A bitmap cannot be deleted while it is selected into a device context, so the previous one
  // goes back first.
  SelectObject(memoryDc, previous);
  DeleteObject(bitmap);
  DeleteDC(memoryDc);
  ReleaseDC(window, windowDc);
}

// The bitmap holds 0x00RRGGBB and a COLORREF is 0x00BBGGRR, so red and blue change places:
// 0x00112233 comes back as 0x00332211. The caller keeps x below the width, as the bounds check
// covers the combined index alone.
COLORREF ClientPixels::At(int x, int y) const {
  const std::uint32_t bgra = bgra_.at(static_cast<std::size_t>(y) * width_ + x);
  return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
}

// The right and bottom edges are left out, as usual for a RECT: {0, 0, 2, 3} covers 6 pixels.
int ClientPixels::Count(RECT area, COLORREF color) const {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      count += At(x, y) == color ? 1 : 0;
    }
  }
  return count;
}

namespace {

MessageBoxCloser* activeCloser = nullptr;

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  return name;
}

std::wstring TextOf(HWND window) {
  // One more character than the text, for the terminating null; the resize to the copied length
  // then drops it. "OK" takes a buffer of 3 and ends as 2.
  std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
  text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
  return text;
}

// Reads the window's own style bit. IsWindowVisible would also ask that the parents be visible,
// and so depend on the box itself.
bool IsShown(HWND window) {
  return (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

bool IsClass(HWND window, const wchar_t* name) {
  return lstrcmpiW(ClassOf(window).c_str(), name) == 0;
}

bool IsMessageBox(HWND window) {
  return ClassOf(window) == L"#32770";
}

BOOL CALLBACK CloseIfMessageBox(HWND window, LPARAM closed) {
  if (IsMessageBox(window) && IsWindowVisible(window)) {
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    ++*reinterpret_cast<int*>(closed);
  }
  return TRUE;
}

}  // namespace

// The stray timer repeats every 5 seconds until the destructor stops it, and a box still up at a
// tick is told to close and counted at each one.
MessageBoxCloser::MessageBoxCloser(HWND watchedForm)
    : watchedForm_(watchedForm),
      hook_(SetWindowsHookExW(WH_CBT, &MessageBoxCloser::Hook, nullptr, GetCurrentThreadId())),
      strayTimer_(SetTimer(nullptr, 0, 5000, &MessageBoxCloser::CloseStrayBoxes)) {
  activeCloser = this;
}

MessageBoxCloser::~MessageBoxCloser() {
  KillTimer(nullptr, strayTimer_);
  UnhookWindowsHookEx(hook_);
  activeCloser = nullptr;
}

void CALLBACK MessageBoxCloser::CloseStrayBoxes(HWND, UINT, UINT_PTR, DWORD) {
  if (activeCloser != nullptr) {
    EnumThreadWindows(GetCurrentThreadId(), &CloseIfMessageBox,
                      reinterpret_cast<LPARAM>(&activeCloser->neverActivated_));
  }
}

// A box is activated before it has its text and buttons: it is read, and closed, from its own
// message loop, which runs once it is complete.
LRESULT CALLBACK MessageBoxCloser::Hook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && activeCloser != nullptr) {
    const auto box = reinterpret_cast<HWND>(wParam);
    if (IsMessageBox(box)) {
      activeCloser->activated_.push_back(box);
      SetTimer(nullptr, 0, 1, &MessageBoxCloser::CloseActivatedBoxes);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK MessageBoxCloser::CloseActivatedBoxes(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (activeCloser == nullptr) {
    return;
  }
  // The list is emptied before the boxes are handled. Each activation starts its own timer, so the
  // first tick may take several boxes and a later one find none.
  for (const HWND box : std::exchange(activeCloser->activated_, {})) {
    // A box may be activated again before it has taken its OK: the window manager moves the
    // focus about as it maps it.
    if (IsWindow(box) && std::find(activeCloser->closing_.begin(), activeCloser->closing_.end(),
                                   box) == activeCloser->closing_.end()) {
      activeCloser->Record(box);
      activeCloser->closing_.push_back(box);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
  }
}

// Walks the box's direct children and skips hidden ones. A static control gives either the icon or
// the text, told apart by its type bits; if several hold text, the last one stands. With no
// watched form, formEnabled stays false.
void MessageBoxCloser::Record(HWND box) {
  SeenMessageBox seen;
  seen.caption = TextOf(box);
  seen.formEnabled = watchedForm_ != nullptr && IsWindowEnabled(watchedForm_);
  int shownButtons = 0;
  bool okShown = false;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsShown(child)) {
      continue;
    }
    if (IsClass(child, L"Button")) {
      ++shownButtons;
      okShown = okShown || GetDlgCtrlID(child) == IDOK;
    } else if (IsClass(child, L"Static")) {
      if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        seen.icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
      } else if (GetWindowTextLengthW(child) > 0) {
        seen.text = TextOf(child);
      }
    }
  }
  // Both conditions are needed: OK beside Cancel makes two buttons, and a single button with
  // another id is not OK.
  seen.hasOnlyOk = shownButtons == 1 && okShown;
  seen_.push_back(seen);
}

}  // namespace sotomin::ui::win32::testing
