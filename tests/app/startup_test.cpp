/*
 * Runs the whole program through RunProgram on the recording application and checks its exit code,
 * its messages and what is left behind. The onRun handler takes the place of the time the user
 * spends in the program. A refused window or first board ends with 1 and a message box before the
 * run begins, while an exception is shown by the application and ends with 0. Tests that look for
 * leftovers expect no form to remain.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/startup.h"
#include "main_window_fixture.h"

namespace sotomin {
namespace {

using Box = ui::RecordingApplication::MessageBoxCall;

// Does not build on the main window fixture, because RunProgram has to create the windows itself.
class StartupTest : public ::testing::Test {
 protected:
  // The heap's refusal is shared between tests, so it is lifted here before the next one starts.
  void TearDown() override { TestHeap::Reset(); }

  int Run() {
    return RunProgram(
        application, {.clock = [] { return std::time_t{7}; }, .reallocate = &TestHeap::Reallocate});
  }

  ui::RecordingApplication application;
};

TEST_F(StartupTest, RunsTheMainWindowUntilExitAndEndsWithZero) {
  bool ran = false;
  application.onRun = [&](ui::RecordingForm& form) {
    // Set first, because a failed ASSERT in the handler leaves just the handler, and the test body
    // goes on.
    ran = true;
    EXPECT_TRUE(application.Initialized());
    EXPECT_EQ(application.Title(), "Сотомин");
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(fmMain->state.boardSize, 10);
    // The form being run must be the one that belongs to the global main window.
    EXPECT_EQ(&ui::Recorded(fmMain->Form()), &form);
    ASSERT_NE(fmCustom, nullptr);
    EXPECT_EQ(fmCustom->Form().Caption(), "Выбор");
    Choose(fmMain->mmiExit);
    EXPECT_TRUE(form.Closed());
  };

  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(application.MessageBoxes().empty());
  EXPECT_TRUE(application.Forms().empty()) << "both windows are destroyed at the end";
  // The globals must be cleared along with the windows, or they would be left pointing at
  // destroyed objects.
  EXPECT_EQ(fmMain, nullptr);
  EXPECT_EQ(fmCustom, nullptr);
}

TEST_F(StartupTest, FirstGameIsDrawnWhenTheWindowComesUp) {
  application.onRun = [](ui::RecordingForm& form) {
    // Asks for the painting itself, so the board must be drawable as soon as the run starts.
    form.Repaint();
    EXPECT_FALSE(form.PaintedCanvas().calls().empty());
    form.ClickCloseBox();
  };
  EXPECT_EQ(Run(), 0);
}

struct Refusal {
  const char* name;
  const char* caption;  // of the window the platform cannot create
};

class WindowRefusedTest : public StartupTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(WindowRefusedTest, StartupIsImpossibleAndEndsWithOne) {
  const std::string refused = GetParam().caption;
  // Picks the window by its design caption, so one of the two is refused and the other can still
  // be created.
  application.refuseForm = [&](const ui::FormDesign& design) { return design.caption == refused; };

  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(application.MessageBoxes(),
            (std::vector<Box>{{"Запуск невозможен.", "Ошибка", PlainOk}}));
  EXPECT_EQ(application.RunCount(), 0) << "the main window is never shown";
  EXPECT_TRUE(application.Forms().empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowRefusedTest,
                         ::testing::Values(Refusal{"Dialog", "Выбор"},
                                           Refusal{"MainWindow",
                                                   "Сотомин (https://github.com/sotomin/sotomin)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, NoHeapForTheFirstBoardEndsWithOne) {
  // The windows can be created here, and it is the board's memory that is missing, which has a
  // message of its own with the error icon.
  TestHeap::refusing = true;

  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(application.MessageBoxes(),
            (std::vector<Box>{{"Не хватает памяти для игрового поля.", "Ошибка", PlainError}}));
  EXPECT_EQ(application.RunCount(), 0);
  EXPECT_TRUE(application.Forms().empty());
}

TEST_F(StartupTest, ExceptionDuringTheRunIsShownAndEndsWithZero) {
  // Thrown from inside the run, so the exception has to pass through the program's own handling
  // and both windows must still be destroyed.
  application.onRun = [](ui::RecordingForm&) { throw std::runtime_error("Сбой во время игры"); };

  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(application.Exceptions(), std::vector<std::string>{"Сбой во время игры"});
  EXPECT_TRUE(application.Forms().empty());
}

TEST_F(StartupTest, ExceptionWhileTheMainWindowIsBuiltIsShownAndEndsWithZero) {
  application.refuseForm = [](const ui::FormDesign& design) -> bool {
    if (design.caption == "Выбор") {
      // Throwing differs from returning true: a refusal gives the startup message and 1, an
      // exception is shown with its own text and gives 0.
      throw std::runtime_error("Сбой при создании окна");
    }
    return false;
  };

  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(application.Exceptions(), std::vector<std::string>{"Сбой при создании окна"});
  EXPECT_EQ(application.RunCount(), 0);
  EXPECT_TRUE(application.Forms().empty());
  // A window whose building was broken off must not stay reachable through the global.
  EXPECT_EQ(fmMain, nullptr);
}

}  // namespace
}  // namespace sotomin
