#include <string>

#include "win32_test_support.h"

namespace sotomin::ui::win32::testing {
namespace {

// The main window's «Поехали», a push button that is not the default one, with the focus on it.
class FocusedButtonTest : public Win32Test, public ::testing::WithParamInterface<WPARAM> {};

// As on Windows a focused push button is pressed by Enter as well as by Space: the button shows
// the focus frame, and the player presses it.
TEST_P(FocusedButtonTest, KeyPressesTheButton) {
  auto form = CreateForm(MainFormDesign());
  form->AddMenu("Игра");
  Button& start =
      form->AddButton({.bounds = {454, 2, 64, 32}, .caption = "Поехали", .isDefault = false});
  int clicks = 0;
  start.onClick = [&] {
    ++clicks;
    form->Close();
  };
  const HWND button = WindowOf(start);
  const WPARAM key = GetParam();
  PostMessageW(button, WM_KEYDOWN, key, 1);
  PostMessageW(button, WM_KEYUP, key, 0xC0000001);
  const LoopDeadline deadline([&] {
    ADD_FAILURE() << "the key did not press the button";
    form->Close();
  });

  application_->Run(*form);

  EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, FocusedButtonTest, ::testing::Values(VK_RETURN, VK_SPACE),
                         [](const auto& info) {
                           return std::string(info.param == VK_RETURN ? "Enter" : "Space");
                         });

}  // namespace
}  // namespace sotomin::ui::win32::testing
