#include "win32_test_support.h"

namespace sotomin::ui::win32::testing {
namespace {

// The custom-size dialog: two edits and a default OK button that closes it.
class ModalTest : public Win32Test {
 protected:
  void SetUp() override {
    Win32Test::SetUp();
    main_ = CreateForm(MainFormDesign());
    dialog_ = CreateForm(DialogDesign(), main_.get());
    size_ = &dialog_->AddEdit({.bounds = {105, 5, 121, 21}, .text = "10"});
    mines_ = &dialog_->AddEdit({.bounds = {106, 40, 121, 21}, .text = "43"});
    ok_ = &dialog_->AddButton({.bounds = {90, 73, 75, 25}, .caption = "OK", .isDefault = true});
    ok_->onClick = [this] {
      ++okClicks_;
      focusAtOk_ = GetFocus();
      dialog_->Close();
    };
    ShowWindow(WindowOf(*main_), SW_SHOWNORMAL);
    PumpWaiting();
  }

  void PostKey(HWND window, WPARAM key) {
    PostMessageW(window, WM_KEYDOWN, key, 1);
    PostMessageW(window, WM_KEYUP, key, 0xC0000001);
  }

  std::unique_ptr<Form> main_;
  std::unique_ptr<Form> dialog_;
  Edit* size_ = nullptr;
  Edit* mines_ = nullptr;
  Button* ok_ = nullptr;
  int okClicks_ = 0;
  HWND focusAtOk_ = nullptr;
  // A showing that the keys failed to end is ended here.
  const LoopDeadline deadline_{[this] {
    ADD_FAILURE() << "the dialog was still shown at the deadline";
    dialog_->Close();
  }};
};

TEST_F(ModalTest, EnterPressesTheDefaultButtonWhichEndsTheShowing) {
  PostKey(WindowOf(*size_), VK_RETURN);

  dialog_->ShowModal();

  EXPECT_EQ(okClicks_, 1);
  EXPECT_FALSE(IsWindowVisible(WindowOf(*dialog_)));
}

TEST_F(ModalTest, ShowingStartsInTheFirstEditAndTabMovesToTheNext) {
  PostKey(WindowOf(*size_), VK_TAB);
  PostKey(WindowOf(*mines_), VK_RETURN);

  dialog_->ShowModal();

  EXPECT_EQ(focusAtOk_, WindowOf(*mines_));
}

// The first edit opens with its whole text selected, as one the player tabs into: what is typed
// replaces it ("75" would be a caret before the text).
TEST_F(ModalTest, TypingIntoTheFirstEditReplacesItsText) {
  size_->SetText("5");
  PostMessageW(WindowOf(*size_), WM_CHAR, L'7', 1);
  PostKey(WindowOf(*size_), VK_RETURN);

  dialog_->ShowModal();

  EXPECT_EQ(size_->Text(), "7");
  EXPECT_EQ(mines_->Text(), "43");
}

// While it is up, the dialog is the active window and the foreground one, which the keyboard
// goes to.
TEST_F(ModalTest, DialogIsActiveWhileShown) {
  HWND active = nullptr;
  HWND foreground = nullptr;
  ok_->onClick = [&] {
    active = GetActiveWindow();
    foreground = GetForegroundWindow();
    dialog_->Close();
  };
  PostKey(WindowOf(*size_), VK_RETURN);

  dialog_->ShowModal();

  EXPECT_EQ(active, WindowOf(*dialog_));
  EXPECT_EQ(foreground, WindowOf(*dialog_));
}

TEST_F(ModalTest, OwnerIsDisabledWhileShownAndEnabledAndActiveAfter) {
  const HWND owner = WindowOf(*main_);
  bool ownerEnabledWhileShown = true;
  bool dialogVisibleWhileShown = false;
  ok_->onClick = [&] {
    ownerEnabledWhileShown = IsWindowEnabled(owner) != FALSE;
    dialogVisibleWhileShown = IsWindowVisible(WindowOf(*dialog_)) != FALSE;
    dialog_->Close();
  };
  PostKey(WindowOf(*size_), VK_RETURN);

  dialog_->ShowModal();

  EXPECT_FALSE(ownerEnabledWhileShown);
  EXPECT_TRUE(dialogVisibleWhileShown);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(ModalTest, CloseBoxEndsTheShowingAndKeepsTheEditedTexts) {
  size_->SetText("7");
  PostMessageW(WindowOf(*dialog_), WM_CLOSE, 0, 0);

  dialog_->ShowModal();

  EXPECT_EQ(okClicks_, 0);
  EXPECT_FALSE(IsWindowVisible(WindowOf(*dialog_)));
  EXPECT_TRUE(IsWindow(WindowOf(*dialog_)));
  EXPECT_EQ(size_->Text(), "7");
}

TEST_F(ModalTest, DialogCanBeShownAgain) {
  PostKey(WindowOf(*size_), VK_RETURN);
  dialog_->ShowModal();
  PostKey(WindowOf(*size_), VK_RETURN);

  dialog_->ShowModal();

  EXPECT_EQ(okClicks_, 2);
}

TEST_F(ModalTest, MainFormStillPaintsWhileTheDialogIsUp) {
  int paints = 0;
  main_->onPaint = [&](Canvas&) { ++paints; };
  ok_->onClick = [&] {
    main_->Repaint();
    dialog_->Close();
  };
  PostKey(WindowOf(*size_), VK_RETURN);

  dialog_->ShowModal();

  EXPECT_EQ(paints, 1);
}

}  // namespace
}  // namespace sotomin::ui::win32::testing
