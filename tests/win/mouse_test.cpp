#include <iterator>
#include <string>
#include <vector>

#include "win32_test_support.h"

namespace sotomin::ui::win32::testing {
namespace {

struct MouseEvent {
  bool press;
  MouseButton button;
  std::int32_t x;
  std::int32_t y;

  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

void PrintTo(const MouseEvent& event, std::ostream* out) {
  *out << (event.press ? "press " : "release ") << static_cast<int>(event.button) << " at "
       << event.x << ", " << event.y;
}

// How far beyond the form the tests press and release.
constexpr int Reach = 100;

// A form recording its mouse events, placed in the work area so that every point the tests use,
// up to Reach beyond the form, lies on any screen larger than 640 x 480: a point beyond the
// screen's edge would be clamped to it.
class MouseTest : public Win32Test {
 protected:
  void SetUp() override {
    Win32Test::SetUp();
    FormDesign design = MainFormDesign();
    design.clientWidth = 200;
    design.clientHeight = 150;
    form_ = CreateForm(design);
    const Rect area = form_->WorkArea();
    form_->SetPosition(area.left + Reach, area.top + Reach);
    form_->onMouseDown = [this](MouseButton button, std::int32_t x, std::int32_t y) {
      events_.push_back({true, button, x, y});
    };
    form_->onMouseUp = [this](MouseButton button, std::int32_t x, std::int32_t y) {
      events_.push_back({false, button, x, y});
    };
    window_ = WindowOf(*form_);
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
    PumpWaiting();
  }

  POINT ScreenPoint(int x, int y) const {
    POINT point{x, y};
    ClientToScreen(window_, &point);
    EXPECT_TRUE(point.x >= 0 && point.y >= 0 && point.x < GetSystemMetrics(SM_CXSCREEN) &&
                point.y < GetSystemMetrics(SM_CYSCREEN))
        << "client point " << x << ", " << y << " is off the screen";
    return point;
  }

  // Sends a button through the system's input queue, where the capture decides which window
  // gets it, and waits until the form has handled it.
  bool SendButton(DWORD flags, POINT screen) {
    SetCursorPos(screen.x, screen.y);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    const std::size_t before = events_.size();
    SendInput(1, &input, sizeof(input));
    return PumpUntil([&] { return events_.size() > before; });
  }

  std::unique_ptr<Form> form_;
  HWND window_ = nullptr;
  std::vector<MouseEvent> events_;
};

struct ButtonMessage {
  const char* name;
  UINT message;
  MouseEvent expected;
};

void PrintTo(const ButtonMessage& message, std::ostream* out) {
  *out << message.name;
}

class MouseMessageTest : public MouseTest, public ::testing::WithParamInterface<ButtonMessage> {};

// A double click is a press like any other; the coordinates are signed, as a captured
// release outside the client area has them.
TEST_P(MouseMessageTest, MessageArrivesAsItsEvent) {
  const ButtonMessage& message = GetParam();
  const WPARAM held = message.expected.press ? MK_LBUTTON : 0;

  SendMessageW(window_, message.message, held, MAKELPARAM(-5, 170));

  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0], message.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, MouseMessageTest,
    ::testing::Values(
        ButtonMessage{"LeftDown", WM_LBUTTONDOWN, {true, MouseButton::Left, -5, 170}},
        ButtonMessage{"LeftDoubleClick", WM_LBUTTONDBLCLK, {true, MouseButton::Left, -5, 170}},
        ButtonMessage{"LeftUp", WM_LBUTTONUP, {false, MouseButton::Left, -5, 170}},
        ButtonMessage{"RightDown", WM_RBUTTONDOWN, {true, MouseButton::Right, -5, 170}},
        ButtonMessage{"RightDoubleClick", WM_RBUTTONDBLCLK, {true, MouseButton::Right, -5, 170}},
        ButtonMessage{"RightUp", WM_RBUTTONUP, {false, MouseButton::Right, -5, 170}},
        ButtonMessage{"MiddleDown", WM_MBUTTONDOWN, {true, MouseButton::Middle, -5, 170}},
        ButtonMessage{"MiddleDoubleClick", WM_MBUTTONDBLCLK, {true, MouseButton::Middle, -5, 170}},
        ButtonMessage{"MiddleUp", WM_MBUTTONUP, {false, MouseButton::Middle, -5, 170}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MouseTest, CaptureLastsUntilNoButtonIsHeld) {
  SendMessageW(window_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
  EXPECT_EQ(GetCapture(), window_);
  SendMessageW(window_, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, MAKELPARAM(20, 20));

  SendMessageW(window_, WM_LBUTTONUP, MK_RBUTTON, MAKELPARAM(20, 20));
  EXPECT_EQ(GetCapture(), window_);

  SendMessageW(window_, WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MouseTest, ReleaseOutsideTheWindowReachesTheFormWithItsCoordinates) {
  ASSERT_TRUE(SendButton(MOUSEEVENTF_LEFTDOWN, ScreenPoint(100, 100)));
  // Up and left of the window, off its frame: the client coordinates are negative.
  const POINT outside = ScreenPoint(-60, -70);

  ASSERT_TRUE(SendButton(MOUSEEVENTF_LEFTUP, outside));

  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[0], (MouseEvent{true, MouseButton::Left, 100, 100}));
  EXPECT_EQ(events_[1], (MouseEvent{false, MouseButton::Left, -60, -70}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MouseTest, RightReleaseBeyondTheClientAreaArrivesToo) {
  ASSERT_TRUE(SendButton(MOUSEEVENTF_RIGHTDOWN, ScreenPoint(150, 120)));

  ASSERT_TRUE(SendButton(MOUSEEVENTF_RIGHTUP, ScreenPoint(260, 200)));

  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[1], (MouseEvent{false, MouseButton::Right, 260, 200}));
}

TEST_F(MouseTest, QuickSecondClickIsASecondPress) {
  const POINT point = ScreenPoint(50, 60);
  ASSERT_TRUE(SendButton(MOUSEEVENTF_LEFTDOWN, point));
  ASSERT_TRUE(SendButton(MOUSEEVENTF_LEFTUP, point));

  ASSERT_TRUE(SendButton(MOUSEEVENTF_LEFTDOWN, point));
  ASSERT_TRUE(SendButton(MOUSEEVENTF_LEFTUP, point));

  const MouseEvent press{true, MouseButton::Left, 50, 60};
  const MouseEvent release{false, MouseButton::Left, 50, 60};
  EXPECT_EQ(events_, (std::vector<MouseEvent>{press, release, press, release}));
  EXPECT_NE(GetClassLongPtrW(window_, GCL_STYLE) & CS_DBLCLKS, 0);
}

TEST_F(MouseTest, PanelHintShowsWhileThePointerRestsOnThePanel) {
  const Panel& panel = form_->AddPanel(
      {.bounds = {2, 2, 64, 32}, .caption = "43", .loweredBevel = true, .hint = "Number of mines"});
  const HWND tooltip = TooltipOf(panel);
  ASSERT_NE(tooltip, nullptr);
  const POINT onPanel = ScreenPoint(30, 18);

  SetCursorPos(onPanel.x, onPanel.y);
  INPUT move{};
  move.type = INPUT_MOUSE;
  move.mi.dwFlags = MOUSEEVENTF_MOVE;
  SendInput(1, &move, sizeof(move));

  EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(tooltip) != FALSE; }));
  wchar_t shown[80] = {};
  GetWindowTextW(tooltip, shown, static_cast<int>(std::size(shown)));
  EXPECT_EQ(std::wstring(shown), L"Number of mines");
}

// The text of the tooltip that this thread shows; empty while none shows.
std::wstring ShownTooltipText() {
  std::wstring shown;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM found) -> BOOL {
        wchar_t name[64] = {};
        GetClassNameW(window, name, static_cast<int>(std::size(name)));
        if (!IsWindowVisible(window) || lstrcmpiW(name, TOOLTIPS_CLASSW) != 0) {
          return TRUE;
        }
        wchar_t text[80] = {};
        GetWindowTextW(window, text, static_cast<int>(std::size(text)));
        *reinterpret_cast<std::wstring*>(found) = text;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&shown));
  return shown;
}

// Nothing has asked for the panel's tooltip before the pointer comes: its first move onto the
// panel is enough for the hint to show.
TEST_F(MouseTest, PanelHintShowsAtThePointersFirstRestOnThePanel) {
  form_->AddPanel(
      {.bounds = {2, 2, 64, 32}, .caption = "43", .loweredBevel = true, .hint = "Number of mines"});
  PumpWaiting();
  const POINT onPanel = ScreenPoint(40, 20);

  SetCursorPos(onPanel.x, onPanel.y);
  INPUT move{};
  move.type = INPUT_MOUSE;
  move.mi.dwFlags = MOUSEEVENTF_MOVE;
  SendInput(1, &move, sizeof(move));

  EXPECT_TRUE(PumpUntil([] { return ShownTooltipText() == L"Number of mines"; }));
}

}  // namespace
}  // namespace sotomin::ui::win32::testing
