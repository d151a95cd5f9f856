#include <memory>

#include "win32_test_support.h"

namespace sotomin::ui::win32::testing {
namespace {

OuterSize SizeOf(const Form& form) {
  return {form.Width(), form.Height()};
}

// The outer size once the window manager has answered the resize: under X it configures the
// window some milliseconds later, and the answer to a stale request would change the size again.
// A correct answer changes nothing, so the wait for a change ends at its deadline.
OuterSize SizeAfterTheWindowManager(const Form& form, OuterSize asked) {
  PumpUntil([&] { return SizeOf(form) != asked; }, 150ms);
  return SizeOf(form);
}

class WindowManagerTest : public Win32Test {
 protected:
  // The main window of a Medium board, on the screen once the window manager has answered.
  std::unique_ptr<Form> ShownMediumForm() {
    auto form = CreateForm(MainFormDesign());
    form->AddMenu("Игра");
    form->SetSize(526, 446);
    ShowWindow(WindowOf(*form), SW_SHOWNOACTIVATE);
    SizeAfterTheWindowManager(*form, SizeOf(*form));
    return form;
  }
};

// From Hard to Easy and back, on the screen: the window shrinks and grows in both directions at
// once, and no window manager's answer leaves it with the new width and the old height.
TEST_F(WindowManagerTest, ShownFormTakesANewOuterSizeInOneStep) {
  auto form = CreateForm(MainFormDesign());
  form->AddMenu("Игра");
  ShowWindow(WindowOf(*form), SW_SHOWNOACTIVATE);
  // The window manager's first answer is to the mapping of the window at its design size.
  SizeAfterTheWindowManager(*form, SizeOf(*form));
  constexpr OuterSize Hard{651, 554};
  constexpr OuterSize Easy{319, 266};

  for (int round = 0; round < 10; ++round) {
    for (const OuterSize asked : {Hard, Easy}) {
      form->SetSize(asked.width, asked.height);
      EXPECT_EQ(SizeAfterTheWindowManager(*form, asked), asked) << "round " << round;
    }
  }
}

RECT FrameOf(const Form& form) {
  RECT outer{};
  GetWindowRect(WindowOf(form), &outer);
  return outer;
}

bool SameRect(const RECT& a, const RECT& b) {
  return EqualRect(&a, &b) != FALSE;
}

// A maximise asked of the fixed frame from outside (a tool, a window manager's shortcut posts
// it) is refused: the window keeps its frame, and the next boards still get their client areas.
TEST_F(WindowManagerTest, FixedFrameRefusesAMaximiseFromOutside) {
  auto form = ShownMediumForm();
  const RECT before = FrameOf(*form);

  PostMessageW(WindowOf(*form), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  // A refusal changes nothing: the wait for a change ends at its deadline.
  PumpUntil([&] { return !SameRect(FrameOf(*form), before); }, 300ms);

  EXPECT_FALSE(IsZoomed(WindowOf(*form)));
  EXPECT_TRUE(SameRect(FrameOf(*form), before));
  for (const OuterSize asked : {OuterSize{319, 266}, OuterSize{526, 446}}) {
    form->SetSize(asked.width, asked.height);
    SizeAfterTheWindowManager(*form, asked);
    EXPECT_EQ(form->ClientWidth(), asked.width - 6);
    EXPECT_EQ(form->ClientHeight(), asked.height - 44);
  }
}

// A window maximised all the same (by another program's ShowWindow) takes the next board's size
// in both directions: it is restored before it is sized.
TEST_F(WindowManagerTest, MaximisedFormTakesTheNextOuterSize) {
  auto form = ShownMediumForm();
  ShowWindow(WindowOf(*form), SW_MAXIMIZE);
  PumpUntil([&] { return IsZoomed(WindowOf(*form)) != FALSE; }, 2s);

  for (const OuterSize asked : {OuterSize{651, 554}, OuterSize{319, 266}}) {
    form->SetSize(asked.width, asked.height);
    EXPECT_EQ(SizeAfterTheWindowManager(*form, asked), asked);
    EXPECT_FALSE(IsZoomed(WindowOf(*form)));
  }
}

}  // namespace
}  // namespace sotomin::ui::win32::testing
