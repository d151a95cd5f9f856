#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/widgets.h"
#include "ui/win32/win32_application.h"
#include "ui/win32/win32_handles.h"
#include "ui/win32/windows_api.h"

namespace sotomin::ui::win32::testing {

using namespace std::chrono_literals;

// The game's font: 8 points at 96 pixels per inch.
inline const FontDesign DesignFont{.family = "MS Sans Serif", .pixelHeight = 11};

// A form's outer size in the classic metrics.
struct OuterSize {
  std::int32_t width;
  std::int32_t height;

  friend bool operator==(const OuterSize&, const OuterSize&) = default;
};

void PrintTo(const OuterSize& size, std::ostream* out);

// The sizes a new game gives the main window, from the smallest board to Hard, as the parameters
// of a test, named by them.
inline constexpr OuterSize BoardWindows[] = {{194, 158}, {319, 266}, {526, 446}, {651, 554}};
std::string NameOf(const ::testing::TestParamInfo<OuterSize>& size);

// The main window's design, as the game's main form has it, with the game's icon.
FormDesign MainFormDesign();
// The custom-size dialog's design: a system menu alone, no minimise box.
FormDesign DialogDesign();

// A Win32 application for each test; the form it runs is its main form.
class Win32Test : public ::testing::Test {
 protected:
  void SetUp() override;

  std::unique_ptr<Form> CreateForm(const FormDesign& design, Form* owner = nullptr);
  // Runs the form as the main form and closes it from its title bar at once: its window is gone
  // when this returns.
  void RunAndClose(Form& form);

  std::unique_ptr<Application> application_;
};

// The system's non-client metrics changed for a test and set back after it. The metrics are the
// whole session's: such tests run alone.
class ChangedMetricsTest : public Win32Test {
 protected:
  // Changes the classic metrics, then sets up the application under the changed ones.
  void SetUpWith(const std::function<void(NONCLIENTMETRICSW&)>& change);
  void TearDown() override;

 private:
  NONCLIENTMETRICSW saved_{};
  bool changed_ = false;
};

// Dispatches the thread's messages until the condition holds or the deadline passes; returns
// whether it holds.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline = 10s);
// Dispatches every message already waiting.
void PumpWaiting();

// Runs `expire` from the message loop once the time is up, so that a loop the test expects to end
// (Run, ShowModal) fails the test instead of waiting for ever.
class LoopDeadline {
 public:
  explicit LoopDeadline(std::function<void()> expire, std::chrono::milliseconds after = 10s);
  ~LoopDeadline();
  LoopDeadline(const LoopDeadline&) = delete;
  LoopDeadline& operator=(const LoopDeadline&) = delete;

 private:
  static void CALLBACK Expire(HWND, UINT, UINT_PTR, DWORD);

  std::function<void()> expire_;
  UINT_PTR timer_;
};

// A copy of a window's client area, read after the pending paint has run.
class ClientPixels {
 public:
  explicit ClientPixels(HWND window);
  // As a COLORREF: 0x00BBGGRR.
  COLORREF At(int x, int y) const;
  int Width() const { return width_; }
  int Height() const { return height_; }
  // How many pixels of the rectangle have the colour.
  int Count(RECT area, COLORREF color) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> bgra_;
};

// A message box that was shown and closed with OK while a MessageBoxCloser lived.
struct SeenMessageBox {
  std::wstring caption;
  std::wstring text;
  HICON icon = nullptr;  // null for a box without an icon
  bool hasOnlyOk = false;
  // Whether the form named to the closer was enabled while the box was up.
  bool formEnabled = false;
};

// Closes every message box of this thread as it is activated, with its OK button, and
// records what it showed. A box that is never activated is closed after a while all the same
// and counted, so that a test fails instead of waiting for ever.
class MessageBoxCloser {
 public:
  explicit MessageBoxCloser(HWND watchedForm = nullptr);
  ~MessageBoxCloser();
  MessageBoxCloser(const MessageBoxCloser&) = delete;
  MessageBoxCloser& operator=(const MessageBoxCloser&) = delete;

  const std::vector<SeenMessageBox>& Seen() const { return seen_; }
  int NeverActivated() const { return neverActivated_; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
  static void CALLBACK CloseActivatedBoxes(HWND, UINT, UINT_PTR timer, DWORD);
  static void CALLBACK CloseStrayBoxes(HWND, UINT, UINT_PTR, DWORD);
  void Record(HWND box);

  HWND watchedForm_;
  HHOOK hook_;
  UINT_PTR strayTimer_;
  std::vector<HWND> activated_;
  std::vector<HWND> closing_;  // told to close: recorded once however often activated
  std::vector<SeenMessageBox> seen_;
  int neverActivated_ = 0;
};

}  // namespace sotomin::ui::win32::testing
