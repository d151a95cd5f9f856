/*
 * Checks that the form's menu objects and the system menu behind them agree. The fixture builds
 * the menu through AddMenu, Add and AddSeparator, and the tests read it back with the system's own
 * menu functions; PlaceOf links the two sides by giving the menu, position and popup of an item. A
 * choice is made by sending WM_COMMAND straight to the form's window, so no drop-down has to be
 * opened.
 */
#include <stdexcept>
#include <string>

#include "win32_test_support.h"

namespace sotomin::ui::win32::testing {
namespace {

// The zeroed buffer gives "" for a position without an item; a caption longer than 79 characters
// would be cut.
std::wstring MenuTextAt(HMENU menu, UINT position) {
  wchar_t text[80] = {};
  GetMenuStringW(menu, position, text, static_cast<int>(std::size(text)), MF_BYPOSITION);
  return text;
}

// Asks the system's menu and not the item, so that a test can compare this answer with Checked().
bool MenuChecked(const MenuItem& item) {
  const MenuItemPlace place = PlaceOf(item);
  return (GetMenuState(place.menu, place.position, MF_BYPOSITION) & MF_CHECKED) != 0;
}

// The game's menu: the level items, a separator and Exit under "Игра", two items under "Инфо".
class MenuTest : public Win32Test {
 protected:
  void SetUp() override {
    Win32Test::SetUp();
    form_ = CreateForm(MainFormDesign());
    game_ = &form_->AddMenu("Игра");
    // The order of these calls fixes the positions the tests use: 0 to 3 for the levels, 4 for the
    // separator, 5 for Exit.
    easy_ = &game_->Add("Легкотня");
    medium_ = &game_->Add("Потруднее");
    hard_ = &game_->Add("Не отгадаете");
    custom_ = &game_->Add("Вам решать...");
    separator_ = &game_->AddSeparator();
    exit_ = &game_->Add("Выход");
    help_ = &form_->AddMenu("Инфо");
    about_ = &help_->Add("О программе");
  }

  // The pointers below are the addresses of the references that the form's calls returned: they
  // must outlast later additions, and no test may use them once form_ is gone.
  std::unique_ptr<Form> form_;
  MenuItem* game_ = nullptr;
  MenuItem* easy_ = nullptr;
  MenuItem* medium_ = nullptr;
  MenuItem* hard_ = nullptr;
  MenuItem* custom_ = nullptr;
  MenuItem* separator_ = nullptr;
  MenuItem* exit_ = nullptr;
  MenuItem* help_ = nullptr;
  MenuItem* about_ = nullptr;
};

TEST_F(MenuTest, MenuBarHoldsTheDropDownsInOrder) {
  const HMENU bar = GetMenu(WindowOf(*form_));
  ASSERT_NE(bar, nullptr);

  EXPECT_EQ(GetMenuItemCount(bar), 2);
  EXPECT_EQ(MenuTextAt(bar, 0), L"Игра");
  EXPECT_EQ(MenuTextAt(bar, 1), L"Инфо");
  EXPECT_EQ(GetSubMenu(bar, 0), PlaceOf(*game_).popup);
  EXPECT_EQ(GetSubMenu(bar, 1), PlaceOf(*help_).popup);
}

TEST_F(MenuTest, ItemsStandInTheirDropDownWithTheirCaptions) {
  const HMENU popup = PlaceOf(*game_).popup;

  // Five commands and the separator, which takes a position of its own.
  EXPECT_EQ(GetMenuItemCount(popup), 6);
  EXPECT_EQ(MenuTextAt(popup, 0), L"Легкотня");
  EXPECT_EQ(MenuTextAt(popup, 3), L"Вам решать...");
  EXPECT_EQ(MenuTextAt(popup, 5), L"Выход");
  EXPECT_NE(GetMenuState(popup, 4, MF_BYPOSITION) & MF_SEPARATOR, 0u);
  EXPECT_EQ(PlaceOf(*exit_).menu, popup);
  EXPECT_EQ(PlaceOf(*exit_).position, 5u);
  EXPECT_EQ(separator_->Caption(), "-");
  EXPECT_EQ(hard_->Caption(), "Не отгадаете");
}

// Choosing a level sets its own check mark and clears the other three; nothing groups them.
TEST_F(MenuTest, CheckMarksToggleAndReadBack) {
  MenuItem* levels[] = {easy_, medium_, hard_, custom_};
  for (MenuItem* chosen : levels) {
    for (MenuItem* level : levels) {
      level->SetChecked(level == chosen);
    }
    // Read back only after all four are set, so a call that disturbed another item's mark would
    // show.
    for (MenuItem* level : levels) {
      EXPECT_EQ(level->Checked(), level == chosen) << level->Caption();
      EXPECT_EQ(MenuChecked(*level), level == chosen) << level->Caption();
    }
  }
}

TEST_F(MenuTest, TwoItemsMayBeCheckedAtOnce) {
  easy_->SetChecked(true);
  hard_->SetChecked(true);

  EXPECT_TRUE(MenuChecked(*easy_));
  EXPECT_TRUE(MenuChecked(*hard_));
  EXPECT_FALSE(MenuChecked(*medium_));
}

TEST_F(MenuTest, ChosenItemRunsItsOwnHandler) {
  int hardClicks = 0;
  int aboutClicks = 0;
  hard_->onClick = [&] { ++hardClicks; };
  about_->onClick = [&] { ++aboutClicks; };
  const HMENU popup = PlaceOf(*game_).popup;
  // The form chooses the command numbers, so the test asks the menu for the item's number.
  const UINT hardId = GetMenuItemID(popup, PlaceOf(*hard_).position);

  SendMessageW(WindowOf(*form_), WM_COMMAND, MAKEWPARAM(hardId, 0), 0);

  EXPECT_EQ(hardClicks, 1);
  EXPECT_EQ(aboutClicks, 0);
}

TEST_F(MenuTest, CommandsOfTheDialogManagerRunNoItem) {
  int clicks = 0;
  for (MenuItem* item : {easy_, medium_, hard_, custom_, exit_, about_}) {
    item->onClick = [&] { ++clicks; };
  }

  // Enter and Escape reach a window as these two commands, so no item may be numbered IDOK or
  // IDCANCEL.
  SendMessageW(WindowOf(*form_), WM_COMMAND, IDOK, 0);
  SendMessageW(WindowOf(*form_), WM_COMMAND, IDCANCEL, 0);

  EXPECT_EQ(clicks, 0);
}

// Exit is a command without a popup, so there is nothing to add to.
TEST_F(MenuTest, OnlyADropDownHoldsItems) {
  EXPECT_THROW(exit_->Add("Ещё"), std::logic_error);
  EXPECT_THROW(exit_->AddSeparator(), std::logic_error);
}

// A separator is made by its own call: a caption of a dash is a command like any other.
TEST_F(MenuTest, DashCaptionIsACommand) {
  const MenuItem& dash = help_->Add("-");
  const MenuItemPlace place = PlaceOf(dash);

  EXPECT_EQ(GetMenuState(place.menu, place.position, MF_BYPOSITION) & MF_SEPARATOR, 0u);
  EXPECT_EQ(MenuTextAt(place.menu, place.position), L"-");
}

TEST_F(MenuTest, ItemsOfAClosedFormReadUnchecked) {
  medium_->SetChecked(true);

  RunAndClose(*form_);

  // The item object outlives the showing, as form_ still holds the form; it answers false although
  // its mark was set.
  EXPECT_FALSE(medium_->Checked());
}

}  // namespace
}  // namespace sotomin::ui::win32::testing
