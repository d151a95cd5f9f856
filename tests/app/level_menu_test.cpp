/*
 * Drives the four level items and the custom dialog, and checks the marks, the board and the
 * dialog's two texts together. Presets write their values into the dialog, and custom games read
 * theirs from it, so the dialog's texts are the state that links one choice to the next. Typed
 * values are corrected when the dialog closes, by whichever way it closes, and the corrected ones
 * are shown at the next opening.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "main_window_fixture.h"

namespace sotomin {
namespace {

using LevelMenuTest = MainWindowTest;

struct PresetChoice {
  const char* name;
  // A function rather than a reference, because the parameters are built before the fixture has
  // created a window.
  ui::MenuItem& (*item)(TfmMain&);
  std::vector<bool> marks;  // Easy, Medium, Hard, Custom
  std::int32_t boardSize;
  const char* sizeText;
  const char* numMinesText;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct, so it has to stay in the struct's namespace.
void PrintTo(const PresetChoice& choice, std::ostream* out) {
  *out << choice.name;
}

class PresetLevelTest : public MainWindowTest,
                        public ::testing::WithParamInterface<PresetChoice> {};

// From every level, so that each other mark has been on before.
TEST_P(PresetLevelTest, ChecksItsOwnItemAloneAndPlaysItsBoard) {
  const PresetChoice& choice = GetParam();
  for (ui::MenuItem* before :
       {&window->mmiEasy, &window->mmiMedium, &window->mmiHard, &window->mmiCustom}) {
    if (before == &window->mmiCustom) {
      // Neither value belongs to a preset, so a text or a board left over from the custom game
      // would be noticed.
      ChooseCustom("7", "20");
    } else {
      Choose(*before);
    }
    // Makes sure the other mark really was on, or its removal would prove nothing.
    ASSERT_TRUE(before->Checked());

    Choose(choice.item(*window));

    EXPECT_EQ(CheckMarks(), choice.marks);
    EXPECT_EQ(window->state.boardSize, choice.boardSize);
    EXPECT_EQ(fmCustom->edSize.Text(), choice.sizeText);
    EXPECT_EQ(fmCustom->edNumMines.Text(), choice.numMinesText);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Presets, PresetLevelTest,
    ::testing::Values(PresetChoice{"Easy",
                                   [](TfmMain& w) -> ui::MenuItem& { return w.mmiEasy; },
                                   {true, false, false, false},
                                   5,
                                   "5",
                                   "10"},
                      PresetChoice{"Medium",
                                   [](TfmMain& w) -> ui::MenuItem& { return w.mmiMedium; },
                                   {false, true, false, false},
                                   10,
                                   "10",
                                   "43"},
                      PresetChoice{"Hard",
                                   [](TfmMain& w) -> ui::MenuItem& { return w.mmiHard; },
                                   {false, false, true, false},
                                   13,
                                   "13",
                                   "99"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelMenuTest, ChoosingTheLevelInForceStartsANewGameAllTheSame) {
  Open({9, 9});
  // A new second gives the new game other mines than the old one.
  ++now;

  Choose(window->mmiMedium);

  EXPECT_TRUE(window->state.firstMove);
  EXPECT_EQ(CheckMarks(), (std::vector<bool>{false, true, false, false}));
}

TEST_F(LevelMenuTest, CustomShowsTheDialogOverTheOldGameThenPlaysIt) {
  Choose(window->mmiHard);
  const std::vector<CellByte> hardBoard = Cells();
  bool shown = false;
  application.onShowModal = [&](ui::RecordingForm& dialog) {
    // Recorded because the expectations in the handler would pass unnoticed if the dialog never
    // came up.
    shown = true;
    EXPECT_EQ(&dialog, &Dialog());
    EXPECT_FALSE(MainForm().Enabled());
    // The mark moves to Custom before the dialog opens, while the board is still the hard one.
    EXPECT_EQ(CheckMarks(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(Cells(), hardBoard) << "the old game stays until the dialog closes";
    EXPECT_EQ(fmCustom->edSize.Text(), "13");
    EXPECT_EQ(fmCustom->edNumMines.Text(), "99");
    dialog.ClickCloseBox();  // without OK
  };
  ++now;

  Choose(window->mmiCustom);

  EXPECT_TRUE(shown);
  EXPECT_TRUE(MainForm().Enabled());
  EXPECT_FALSE(Dialog().Visible());
  EXPECT_EQ(CheckMarks(), (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(window->state.boardSize, 13);
  EXPECT_EQ(window->state.numMines, 99);
  // Side and number of mines are the same as before, so it is the moved clock that makes the two
  // boards differ.
  EXPECT_NE(Cells(), hardBoard);
}

TEST_F(LevelMenuTest, OkAndTheCloseBoxApplyTheTypedValuesAlike) {
  ChooseCustom("7", "20");
  EXPECT_EQ(window->state.boardSize, 7);
  EXPECT_EQ(window->state.numMines, 20);

  application.onShowModal = [](ui::RecordingForm& dialog) {
    fmCustom->edSize.SetText("8");
    fmCustom->edNumMines.SetText("21");
    // Closing without OK is no cancel: the typed 8 and 21 are played just as 7 and 20 were after
    // OK.
    dialog.ClickCloseBox();
  };
  Choose(window->mmiCustom);
  EXPECT_EQ(window->state.boardSize, 8);
  EXPECT_EQ(window->state.numMines, 21);
}

TEST_F(LevelMenuTest, TypedValuesAreNotKeptOnceAPresetIsChosen) {
  ChooseCustom("7", "20");
  Choose(window->mmiEasy);
  EXPECT_EQ(fmCustom->edSize.Text(), "5");
  EXPECT_EQ(fmCustom->edNumMines.Text(), "10");

  std::vector<std::string> shown;
  application.onShowModal = [&](ui::RecordingForm& dialog) {
    // Read before closing, to catch what the user would see on opening: the easy level's values,
    // not the typed 7 and 20.
    shown = {fmCustom->edSize.Text(), fmCustom->edNumMines.Text()};
    dialog.ClickCloseBox();
  };
  Choose(window->mmiCustom);
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "10"}));
  EXPECT_EQ(window->state.boardSize, 5);
  EXPECT_EQ(window->state.numMines, 10);
}

// The typed texts and the texts that must replace them at the next opening.
struct Correction {
  const char* sizeText;
  const char* numMinesText;
  const char* shownSize;
  const char* shownNumMines;
};

class CorrectedValuesTest : public MainWindowTest,
                            public ::testing::WithParamInterface<Correction> {};

TEST_P(CorrectedValuesTest, NextOpeningShowsTheValuesInForce) {
  const Correction& correction = GetParam();
  ChooseCustom(correction.sizeText, correction.numMinesText);

  std::vector<std::string> shown;
  application.onShowModal = [&](ui::RecordingForm& dialog) {
    shown = {fmCustom->edSize.Text(), fmCustom->edNumMines.Text()};
    dialog.ClickCloseBox();
  };
  // Opens the dialog a second time and leaves it untouched, so the corrected values must also
  // survive being read back.
  Choose(window->mmiCustom);

  EXPECT_EQ(shown, (std::vector<std::string>{correction.shownSize, correction.shownNumMines}));
  EXPECT_EQ(std::to_string(window->state.boardSize), correction.shownSize);
  EXPECT_EQ(std::to_string(window->state.numMines), correction.shownNumMines);
}

// The sides stay within 2 to 100, and the mines go from 1 up to half the cells, rounded down. Side
// 5 has 3 * 5 * 4 + 1 = 61 cells, so 31 mines become 30; side 2 has 7 cells and takes 3. Text that
// is no number counts as too small, and "$10" is read as hexadecimal 16.
INSTANTIATE_TEST_SUITE_P(
    Clamps, CorrectedValuesTest,
    ::testing::Values(Correction{"1", "43", "2", "3"}, Correction{"101", "43", "100", "43"},
                      Correction{"5", "31", "5", "30"}, Correction{"abc", "4", "2", "3"},
                      Correction{"$10", "4", "16", "4"}, Correction{"", "", "2", "1"}));

}  // namespace
}  // namespace sotomin
