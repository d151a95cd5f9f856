#include "win32_test_support.h"

namespace sotomin::ui::win32::testing {
namespace {

// The system's caption and menu bar made taller, as they are on Windows 10.
class TallFrameTest : public ChangedMetricsTest {
 protected:
  // Taller than the classic 19 pixels by these.
  static constexpr int ExtraCaption = 12;
  static constexpr int ExtraMenuBar = 6;

  void SetUp() override {
    SetUpWith([](NONCLIENTMETRICSW& metrics) {
      metrics.iCaptionHeight += ExtraCaption;
      metrics.iMenuHeight += ExtraMenuBar;
    });
  }
};

SIZE RealOuterSize(HWND window) {
  RECT outer{};
  GetWindowRect(window, &outer);
  return {outer.right - outer.left, outer.bottom - outer.top};
}

// The classic outer size gives the classic client area whatever the frame: the window is made
// larger by what its frame takes beyond the classic one, and reads back the classic size.
TEST_F(TallFrameTest, ClassicOuterSizeKeepsTheClientArea) {
  auto form = CreateForm(MainFormDesign());
  form->AddMenu("Игра");

  form->SetSize(526, 446);

  EXPECT_EQ(form->ClientWidth(), 520);
  EXPECT_EQ(form->ClientHeight(), 402);
  EXPECT_EQ(form->Width(), 526);
  EXPECT_EQ(form->Height(), 446);
  const SIZE real = RealOuterSize(WindowOf(*form));
  EXPECT_EQ(real.cx, 526);
  EXPECT_EQ(real.cy, 446 + ExtraCaption + ExtraMenuBar);
}

TEST_F(TallFrameTest, DesignedClientSizeHoldsWithAndWithoutTheMenuBar) {
  auto dialog = CreateForm(DialogDesign());
  EXPECT_EQ(dialog->ClientHeight(), 101);
  EXPECT_EQ(dialog->Height(), 126);

  auto main = CreateForm(MainFormDesign());
  main->AddMenu("Игра");
  EXPECT_EQ(main->ClientHeight(), 508);
  EXPECT_EQ(main->Height(), 508 + 44);
}

// A window of the classic outer size fits the work area as the form gives it exactly when the
// real, taller window fits the screen's.
TEST_F(TallFrameTest, WorkAreaLeavesRoomForTheTallerFrame) {
  auto form = CreateForm(MainFormDesign());
  form->AddMenu("Игра");
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(WindowOf(*form), MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;

  const Rect area = form->WorkArea();

  EXPECT_EQ(area.left, work.left);
  EXPECT_EQ(area.top, work.top);
  EXPECT_EQ(area.width, work.right - work.left);
  EXPECT_EQ(area.height, work.bottom - work.top - ExtraCaption - ExtraMenuBar);
}

}  // namespace
}  // namespace sotomin::ui::win32::testing
