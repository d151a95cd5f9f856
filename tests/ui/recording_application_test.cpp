/*
 * Exercises the recording backend: window sizes, painting, modality, form lifetime and message
 * boxes. The tests act through Form, MenuItem and Button as the program would, then go to the
 * recording types to play the user or read what was kept. Hooks set on the application act in the
 * user's place while a modal call is running. Where a test makes forms, it declares the
 * application first, so the forms are destroyed before the application that lists them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "ui/recording/recording_application.h"

namespace sotomin::ui {
namespace {

// Each form gets the same caption, which the lookup and refusal tests below match on.
FormDesign Design(std::int32_t clientWidth, std::int32_t clientHeight) {
  FormDesign design;
  design.caption = "Окно";
  design.clientWidth = clientWidth;
  design.clientHeight = clientHeight;
  return design;
}

RecordingForm& Recorded(const std::unique_ptr<Form>& form) {
  return ui::Recorded(*form);
}

// The frame adds 6 to the width and 25 to the height: 246 + 6 = 252 and 101 + 25 = 126. A menu bar
// takes 19 more, so 446 - 25 - 19 leaves 402.
TEST(RecordingForm, OuterSizeAddsWinesFrameCaptionAndMenuBar) {
  RecordingApplication application;
  const auto dialog = application.CreateForm(Design(246, 101), nullptr);
  EXPECT_EQ(dialog->Width(), 252);
  EXPECT_EQ(dialog->Height(), 126);

  const auto main = application.CreateForm(Design(578, 508), nullptr);
  main->AddMenu("Игра");
  EXPECT_EQ(main->ClientHeight(), 508) << "the designed client size holds with the menu bar";
  main->SetSize(526, 446);
  EXPECT_EQ(main->ClientWidth(), 520);
  EXPECT_EQ(main->ClientHeight(), 402);
}

TEST(RecordingForm, ScreenLimitsTheWidth) {
  RecordingApplication application;
  application.maxFormWidth = 300;
  const auto form = application.CreateForm(Design(100, 100), nullptr);

  form->SetSize(526, 400);
  EXPECT_EQ(form->Width(), 300);
  EXPECT_EQ(form->Height(), 400) << "the height is not limited";
  form->SetSize(200, 150);
  EXPECT_EQ(form->Width(), 200);
  EXPECT_EQ(form->Height(), 150);
}

TEST(RecordingForm, RepaintPaintsOnlyOnTheScreen) {
  RecordingApplication application;
  const auto form = application.CreateForm(Design(100, 100), nullptr);
  int paints = 0;
  form->onPaint = [&](Canvas& canvas) {
    ++paints;
    canvas.TextOut(1, 2, "1");
  };

  form->Repaint();
  EXPECT_EQ(paints, 0) << "a hidden window gets no paint event";
  Recorded(form).Show();
  form->Repaint();
  EXPECT_EQ(paints, 1);
  // The count includes the request made while hidden; with paints at 1, Show raised no paint event
  // of its own.
  EXPECT_EQ(Recorded(form).RepaintCount(), 2);
  EXPECT_EQ(Recorded(form).PaintedCanvas().calls().size(), 1u);
}

TEST(RecordingForm, ModalFormDisablesItsOwnerUntilClosed) {
  RecordingApplication application;
  const auto owner = application.CreateForm(Design(100, 100), nullptr);
  const auto dialog = application.CreateForm(Design(50, 50), owner.get());
  MenuItem& item = owner->AddMenu("Игра");
  Button& button = owner->AddButton({});
  int ownerInputs = 0;
  item.onClick = [&] { ++ownerInputs; };
  button.onClick = [&] { ++ownerInputs; };
  owner->onMouseUp = [&](MouseButton, std::int32_t, std::int32_t) { ++ownerInputs; };
  // Runs inside ShowModal and has to close the form before it returns, or ShowModal throws as in
  // the next test.
  application.onShowModal = [&](RecordingForm& shown) {
    EXPECT_TRUE(shown.Visible());
    EXPECT_FALSE(Recorded(owner).Enabled());
    ui::Recorded(item).Click();
    dynamic_cast<RecordingButton&>(button).Click();
    Recorded(owner).ReleaseMouse(MouseButton::Left, 1, 1);
    shown.ClickCloseBox();
  };

  dialog->ShowModal();
  EXPECT_EQ(ownerInputs, 0);
  EXPECT_TRUE(Recorded(owner).Enabled());
  EXPECT_FALSE(Recorded(dialog).Visible());
  // The same click now counts, so the zero above came from the disabled owner and not from an
  // unconnected handler.
  ui::Recorded(item).Click();
  EXPECT_EQ(ownerInputs, 1);
}

TEST(RecordingForm, ModalFormLeftOpenIsAnError) {
  RecordingApplication application;
  const auto dialog = application.CreateForm(Design(50, 50), nullptr);
  // With no onShowModal hook nothing can close the dialog, so the call throws instead of waiting.
  EXPECT_THROW(dialog->ShowModal(), std::logic_error);
}

TEST(RecordingApplication, DestroyingAFormRaisesItsDestroyEventAndForgetsIt) {
  RecordingApplication application;
  auto form = application.CreateForm(Design(10, 10), nullptr);
  bool destroyed = false;
  form->onDestroy = [&] { destroyed = true; };
  ASSERT_EQ(application.FindForm("Окно"), &Recorded(form));

  form.reset();
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(application.Forms().empty());
}

TEST(RecordingApplication, RefusedFormIsNotCreated) {
  RecordingApplication application;
  // True refuses the design: CreateForm then returns null rather than throwing, and no form is
  // listed.
  application.refuseForm = [](const FormDesign& design) { return design.caption == "Окно"; };
  EXPECT_EQ(application.CreateForm(Design(10, 10), nullptr), nullptr);
  EXPECT_TRUE(application.Forms().empty());
}

TEST(RecordingApplication, MessageBoxIsRecordedAndAnsweredAtOnce) {
  RecordingApplication application;
  const MessageStyle information{.icon = MessageIcon::Information, .taskModal = true};
  application.MessageBox("Текст", "Заголовок", information);
  EXPECT_EQ(
      application.MessageBoxes(),
      (std::vector<RecordingApplication::MessageBoxCall>{{"Текст", "Заголовок", information}}));
}

}  // namespace
}  // namespace sotomin::ui
