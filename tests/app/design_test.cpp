/*
 * Checks how the main window and the custom size dialog are laid out and that they close, by
 * reading back what the recording backend keeps. The fixture gives each test a newly created
 * window that is already shown. The main menu is copied into plain trees so that one comparison
 * covers all of it, while the icon is searched in its raw bytes. The last two tests act on the
 * widgets instead of reading their design.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "main_window_fixture.h"

namespace sotomin {
namespace {

using DesignTest = MainWindowTest;

struct MenuEntry {
  std::string caption;
  bool checked = false;
  std::vector<MenuEntry> items;

  // Compares the submenus by this same operator, so two trees are equal only with the same entries
  // in the same order at every depth.
  friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

MenuEntry Command(const std::string& caption, bool checked = false) {
  return {caption, checked, {}};
}

// Copies depth first: the children are converted before their parent is returned, and an item
// without children ends the recursion with an empty list.
MenuEntry Entry(const ui::RecordingMenuItem& item) {
  MenuEntry entry{item.Caption(), item.Checked(), {}};
  for (const auto& child : item.Items()) {
    entry.items.push_back(Entry(*child));
  }
  return entry;
}

// Whether the icon file has an image of that side and that many colours.
bool HasImage(std::span<const std::uint8_t> ico, int side, int colours) {
  constexpr std::size_t Directory = 6;
  constexpr std::size_t Entry = 16;
  if (ico.size() < Directory) {
    return false;
  }
  // The count is little-endian, low byte first: bytes 1 and 0 give one image.
  const std::size_t count = ico[4] | (ico[5] << 8);
  // An entry is read only if it lies wholly inside the data, so too large a count cannot lead past
  // the end: for i = 1 at least 6 + 2 * 16 = 38 bytes are needed.
  for (std::size_t i = 0; i < count && Directory + (i + 1) * Entry <= ico.size(); ++i) {
    const std::size_t at = Directory + i * Entry;
    if (ico[at] == side && ico[at + 1] == side && ico[at + 2] == colours) {
      return true;
    }
  }
  return false;
}

TEST_F(DesignTest, MainWindow) {
  const ui::FormDesign& design = MainForm().Design();
  EXPECT_EQ(design.caption, "Сотомин (https://github.com/sotomin/sotomin)");
  EXPECT_EQ(design.left, 353);
  EXPECT_EQ(design.top, 170);
  EXPECT_EQ(design.clientWidth, 578);
  EXPECT_EQ(design.clientHeight, 508);
  EXPECT_TRUE(design.fixedFrame);
  EXPECT_TRUE(HasImage(design.icon.ico, 32, 16)) << "the 32 x 32, 16-colour icon";
  EXPECT_FALSE(design.icon.png.empty());
  EXPECT_EQ(design.font.family, "MS Sans Serif");
  EXPECT_EQ(design.font.pixelHeight, 11);
  EXPECT_EQ(MainForm().Owner(), nullptr);
}

TEST_F(DesignTest, MainMenuWithMediumCheckedAtStart) {
  std::vector<MenuEntry> menus;
  for (const auto& menu : MainForm().Menus()) {
    menus.push_back(Entry(*menu));
  }

  const std::vector<MenuEntry> expected = {
      {"Игра",
       false,
       {Command("Легкотня"), Command("Потруднее", true), Command("Не отгадаете"),
        Command("Вам решать..."), Command("-"), Command("Выход")}},
      {"Инфо", false, {Command("О программе"), Command("Дополнительно")}}};
  EXPECT_EQ(menus, expected);
  // These compare addresses, not captions: the window's members must be the very items in the
  // menu. Index 4 comes after the four levels and is the "-" entry.
  EXPECT_EQ(&ui::Recorded(window->mmiGame), MainForm().Menus()[0].get());
  EXPECT_EQ(&ui::Recorded(window->N1), MainForm().Menus()[0]->Items()[4].get());
  EXPECT_EQ(&ui::Recorded(window->N2), MainForm().Menus()[1]->Items()[1].get());
}

TEST_F(DesignTest, StartButtonAndMinesLeftPanel) {
  EXPECT_EQ(window->btStart.Caption(), "Поехали");
  EXPECT_EQ(window->btStart.Width(), 64);
  EXPECT_EQ(window->btStart.Height(), 32);
  const auto& panel = dynamic_cast<const ui::RecordingPanel&>(window->pnMinesLeft);
  EXPECT_EQ(panel.Width(), 64);
  EXPECT_EQ(panel.Height(), 32);
  EXPECT_TRUE(panel.LoweredBevel());
  EXPECT_EQ(panel.Hint(), "Number of mines");
}

TEST_F(DesignTest, CustomSizeDialog) {
  const ui::FormDesign& design = Dialog().Design();
  EXPECT_EQ(design.caption, "Выбор");
  EXPECT_EQ(design.left, 391);
  EXPECT_EQ(design.top, 249);
  EXPECT_EQ(design.clientWidth, 246);
  EXPECT_EQ(design.clientHeight, 101);
  EXPECT_TRUE(design.fixedFrame);
  EXPECT_FALSE(design.minimizeBox);
  EXPECT_FALSE(design.maximizeBox);
  EXPECT_EQ(design.font.family, "MS Sans Serif");
  EXPECT_EQ(design.font.pixelHeight, 11);
  EXPECT_TRUE(design.icon.ico.empty()) << "the dialog has no icon of its own";
  EXPECT_EQ(Dialog().Owner(), &MainForm());
  EXPECT_FALSE(Dialog().Visible());

  EXPECT_EQ(fmCustom->lbSize.Caption(), "Размерчик");
  EXPECT_EQ(fmCustom->lbSize.Bounds(), (ui::Rect{11, 8, 56, 13}));
  EXPECT_EQ(fmCustom->lbNumMines.Caption(), "Кол-во мин");
  EXPECT_EQ(fmCustom->lbNumMines.Bounds(), (ui::Rect{11, 43, 57, 13}));
  EXPECT_EQ(fmCustom->edSize.Bounds(), (ui::Rect{105, 5, 121, 21}));
  EXPECT_EQ(fmCustom->edNumMines.Bounds(), (ui::Rect{106, 40, 121, 21}));
  EXPECT_EQ(fmCustom->btCustomOk.Caption(), "OK");
  EXPECT_EQ(fmCustom->btCustomOk.Bounds(), (ui::Rect{90, 73, 75, 25}));
  EXPECT_TRUE(dynamic_cast<const ui::RecordingButton&>(fmCustom->btCustomOk).IsDefault());
}

TEST_F(DesignTest, OkClosesTheDialog) {
  bool closedByOk = false;
  application.onShowModal = [&](ui::RecordingForm& dialog) {
    Press(fmCustom->btCustomOk);
    // Read before the call that shows the dialog returns, so the press itself must have closed and
    // hidden it. If the callback never runs, the flag stays false and the test fails.
    closedByOk = dialog.Closed() && !dialog.Visible();
  };
  Choose(window->mmiCustom);
  EXPECT_TRUE(closedByOk);
}

TEST_F(DesignTest, ExitClosesTheMainWindow) {
  Choose(window->mmiExit);
  EXPECT_TRUE(MainForm().Closed());
}

}  // namespace
}  // namespace sotomin
