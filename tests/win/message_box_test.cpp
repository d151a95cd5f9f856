#include <stdexcept>
#include <string>

#include "win32_test_support.h"

namespace sotomin::ui::win32::testing {
namespace {

HICON SystemIcon(const wchar_t* id) {
  return LoadIconW(nullptr, id);
}

class MessageBoxTest : public Win32Test {
 protected:
  void SetUp() override {
    Win32Test::SetUp();
    form_ = CreateForm(MainFormDesign());
    ShowWindow(WindowOf(*form_), SW_SHOWNOACTIVATE);
    PumpWaiting();
  }

  std::unique_ptr<Form> form_;
};

struct BoxCase {
  const char* name;
  MessageStyle style;
  const wchar_t* icon;  // null: no icon
};

void PrintTo(const BoxCase& box, std::ostream* out) {
  *out << box.name;
}

class MessageBoxFlagsTest : public MessageBoxTest, public ::testing::WithParamInterface<BoxCase> {};

// The information messages, the loss and win boxes and the start-up failure: one OK button,
// the icon the style asks for, and task-modal, every form of the program disabled.
TEST_P(MessageBoxFlagsTest, ShowsTextCaptionIconAndButtonAndReturns) {
  const BoxCase& box = GetParam();
  const MessageBoxCloser closer(WindowOf(*form_));

  application_->MessageBox("Небольшая вариация на тему сапёра.", "О программе", box.style);

  ASSERT_EQ(closer.Seen().size(), 1u);
  EXPECT_EQ(closer.NeverActivated(), 0);
  const SeenMessageBox& seen = closer.Seen()[0];
  EXPECT_EQ(seen.caption, L"О программе");
  EXPECT_EQ(seen.text, L"Небольшая вариация на тему сапёра.");
  EXPECT_TRUE(seen.hasOnlyOk);
  EXPECT_EQ(seen.icon, box.icon != nullptr ? SystemIcon(box.icon) : nullptr);
  EXPECT_EQ(seen.formEnabled, !box.style.taskModal);
  EXPECT_TRUE(IsWindowEnabled(WindowOf(*form_)));
}

INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxFlagsTest,
    ::testing::Values(BoxCase{"Information",
                              {.icon = MessageIcon::Information, .taskModal = true},
                              IDI_INFORMATION},
                      BoxCase{"Error", {.icon = MessageIcon::Error, .taskModal = true}, IDI_ERROR},
                      BoxCase{"Plain", {.taskModal = true}, nullptr},
                      BoxCase{"ErrorOfNoTask", {.icon = MessageIcon::Error}, IDI_ERROR},
                      BoxCase{"PlainOfNoTask", {}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBoxTest, ExceptionIsShownUnderTheTitleWithAnErrorIcon) {
  const MessageBoxCloser closer(WindowOf(*form_));

  application_->ShowException("Недостаточно памяти.");

  ASSERT_EQ(closer.Seen().size(), 1u);
  const SeenMessageBox& seen = closer.Seen()[0];
  EXPECT_EQ(seen.caption, L"Сотомин");
  EXPECT_EQ(seen.text, L"Недостаточно памяти.");
  EXPECT_EQ(seen.icon, SystemIcon(IDI_ERROR));
  EXPECT_TRUE(seen.hasOnlyOk);
  // No form takes input while the box is up: the failed handler may have left its work half done.
  EXPECT_FALSE(seen.formEnabled);
}

// A handler's exception must not unwind through the system's code that called the window
// procedure: it is shown, and the next message is handled as usual.
TEST_F(MessageBoxTest, ExceptionFromAMouseHandlerIsShownAndTheFormGoesOn) {
  const MessageBoxCloser closer(WindowOf(*form_));
  int presses = 0;
  form_->onMouseDown = [&](MouseButton, std::int32_t, std::int32_t) {
    if (++presses == 1) {
      throw std::runtime_error("Сбой при нажатии");
    }
  };

  SendMessageW(WindowOf(*form_), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  SendMessageW(WindowOf(*form_), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));

  EXPECT_EQ(presses, 2);
  ASSERT_EQ(closer.Seen().size(), 1u);
  EXPECT_EQ(closer.Seen()[0].text, L"Сбой при нажатии");
  EXPECT_EQ(closer.Seen()[0].caption, L"Сотомин");
}

TEST_F(MessageBoxTest, ExceptionFromThePaintEventEndsThatPaint) {
  const MessageBoxCloser closer(WindowOf(*form_));
  int paints = 0;
  form_->onPaint = [&](Canvas&) {
    if (++paints == 1) {
      throw std::runtime_error("Сбой при рисовании");
    }
  };

  form_->Repaint();

  ASSERT_EQ(closer.Seen().size(), 1u);
  EXPECT_EQ(closer.Seen()[0].text, L"Сбой при рисовании");
  // The paint that failed was ended: nothing of the window is left to paint.
  EXPECT_FALSE(GetUpdateRect(WindowOf(*form_), nullptr, FALSE));
}

TEST_F(MessageBoxTest, ExceptionFromAMenuItemIsShown) {
  MenuItem& about = form_->AddMenu("Инфо").Add("О программе");
  about.onClick = [] { throw std::runtime_error("Сбой в меню"); };
  const MessageBoxCloser closer(WindowOf(*form_));
  const MenuItemPlace place = PlaceOf(about);

  SendMessageW(WindowOf(*form_), WM_COMMAND,
               MAKEWPARAM(GetMenuItemID(place.menu, place.position), 0), 0);

  ASSERT_EQ(closer.Seen().size(), 1u);
  EXPECT_EQ(closer.Seen()[0].text, L"Сбой в меню");
}

TEST_F(MessageBoxTest, ExceptionOfNoStandardTypeIsShownToo) {
  const MessageBoxCloser closer(WindowOf(*form_));
  form_->onMouseUp = [](MouseButton, std::int32_t, std::int32_t) { throw 42; };

  SendMessageW(WindowOf(*form_), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));

  ASSERT_EQ(closer.Seen().size(), 1u);
  EXPECT_EQ(closer.Seen()[0].text, L"Неизвестная ошибка.");
}

}  // namespace
}  // namespace sotomin::ui::win32::testing
