#include <cstdint>
#include <memory>
#include <string>

#include "view/screen_geometry.h"
#include "win32_test_support.h"

namespace sotomin::ui::win32::testing {
namespace {

// A menu font as large as a system's text scaling makes it: on the narrow windows of the
// smallest boards «Инфо» wraps onto a second line of the menu bar.
class LargeMenuFontTest : public ChangedMetricsTest,
                          public ::testing::WithParamInterface<std::int32_t> {
 protected:
  static constexpr LONG MenuFontHeight = 40;

  void SetUp() override {
    SetUpWith([](NONCLIENTMETRICSW& metrics) { metrics.lfMenuFont.lfHeight = -MenuFontHeight; });
  }

  std::unique_ptr<Form> CreateGameForm() {
    auto form = CreateForm(MainFormDesign());
    form->AddMenu("Игра");
    form->AddMenu("Инфо");
    return form;
  }
};

BoardWindow GameWindowFor(std::int32_t boardSize) {
  return BoardWindowFor(boardSize, {.panelWidth = 64, .panelHeight = 32, .buttonWidth = 64});
}

bool MenuBarWraps(HWND window) {
  const HMENU menuBar = GetMenu(window);
  RECT first{};
  RECT last{};
  return GetMenuItemRect(window, menuBar, 0, &first) != FALSE &&
         GetMenuItemRect(window, menuBar, GetMenuItemCount(menuBar) - 1, &last) != FALSE &&
         last.top > first.top;
}

// The board's last row lies at the bottom of the client area: a line of the menu bar taken from
// it would hide that row.
TEST_P(LargeMenuFontTest, WrappedMenuBarLeavesTheWholeClientArea) {
  auto form = CreateGameForm();
  const BoardWindow board = GameWindowFor(GetParam());

  form->SetSize(board.width, board.height);

  ASSERT_TRUE(MenuBarWraps(WindowOf(*form))) << "the menu bar fits on one line";
  EXPECT_EQ(form->ClientWidth(), board.width - 6);
  EXPECT_EQ(form->ClientHeight(), board.height - 44);
  EXPECT_EQ(form->Width(), board.width);
  EXPECT_EQ(form->Height(), board.height);
}

INSTANTIATE_TEST_SUITE_P(SmallestBoards, LargeMenuFontTest, ::testing::Values(2, 3, 4),
                         [](const auto& info) { return "Side" + std::to_string(info.param); });

// Wide again, the window keeps no line that the menu bar no longer takes.
TEST_F(LargeMenuFontTest, MenuBarOnOneLineAgainGivesItsLineBack) {
  auto form = CreateGameForm();
  const BoardWindow narrow = GameWindowFor(2);
  const BoardWindow medium = GameWindowFor(10);
  form->SetSize(narrow.width, narrow.height);

  form->SetSize(medium.width, medium.height);

  ASSERT_FALSE(MenuBarWraps(WindowOf(*form))) << "the menu bar wraps on a wide window";
  EXPECT_EQ(form->ClientWidth(), medium.width - 6);
  EXPECT_EQ(form->ClientHeight(), medium.height - 44);
}

}  // namespace
}  // namespace sotomin::ui::win32::testing
