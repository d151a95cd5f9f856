#include <ostream>

#include "win32_test_support.h"

namespace sotomin::ui::win32::testing {
namespace {

struct OuterSize {
  std::int32_t width;
  std::int32_t height;

  friend bool operator==(const OuterSize&, const OuterSize&) = default;
};

void PrintTo(const OuterSize& size, std::ostream* out) {
  *out << size.width << "x" << size.height;
}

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

class WindowManagerTest : public Win32Test {};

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

}  // namespace
}  // namespace sotomin::ui::win32::testing
