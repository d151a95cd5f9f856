#include "ui/recording/recording_application.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace sotomin::ui {

RecordingButton::RecordingButton(const RecordingForm& form, const ButtonDesign& design)
    : form_(form), bounds_(design.bounds), caption_(design.caption), isDefault_(design.isDefault) {}

void RecordingButton::Click() {
  if (form_.Enabled() && onClick) {
    onClick();
  }
}

RecordingMenuItem::RecordingMenuItem(const RecordingForm& form, std::string caption)
    : form_(form), caption_(std::move(caption)) {}

MenuItem& RecordingMenuItem::Add(const std::string& caption) {
  return *items_.emplace_back(std::make_unique<RecordingMenuItem>(form_, caption));
}

MenuItem& RecordingMenuItem::AddSeparator() {
  return Add("-");
}

void RecordingMenuItem::Click() {
  if (form_.Enabled() && onClick) {
    onClick();
  }
}

RecordingForm::RecordingForm(RecordingApplication& application, const FormDesign& design,
                             RecordingForm* owner)
    : application_(application),
      design_(design),
      owner_(owner),
      left_(design.left),
      top_(design.top) {
  const Size outer =
      OuterSizeOf({design.clientWidth, design.clientHeight}, ClassicFrame, HasMenuBar());
  width_ = outer.width;
  height_ = outer.height;
}

RecordingForm::~RecordingForm() {
  DestroyWindow();
  application_.Forget(*this);
}

void RecordingForm::DestroyWindow() {
  if (destroyed_) {
    return;
  }
  destroyed_ = true;
  visible_ = false;
  for (RecordingForm* owned : application_.OwnedBy(*this)) {
    owned->DestroyWindow();
    owned->owner_ = nullptr;
  }
  if (onDestroy) {
    onDestroy();
  }
}

void RecordingForm::SetSize(std::int32_t width, std::int32_t height) {
  width_ = std::min(width, application_.maxFormWidth.value_or(width));
  height_ = height;
}

std::int32_t RecordingForm::ClientWidth() const {
  return ClientSizeOf({width_, height_}, ClassicFrame, HasMenuBar()).width;
}

std::int32_t RecordingForm::ClientHeight() const {
  return ClientSizeOf({width_, height_}, ClassicFrame, HasMenuBar()).height;
}

void RecordingForm::SetPosition(std::int32_t left, std::int32_t top) {
  left_ = left;
  top_ = top;
}

Rect RecordingForm::WorkArea() const {
  return application_.workArea;
}

void RecordingForm::Repaint() {
  ++repaintCount_;
  if (visible_ && onPaint) {
    onPaint(canvas_);
  }
}

void RecordingForm::Close() {
  closed_ = true;
  visible_ = false;
  if (isMainForm_) {
    DestroyWindow();
  }
}

void RecordingForm::ShowModal() {
  if (destroyed_) {
    return;
  }
  closed_ = false;
  visible_ = true;
  if (owner_ != nullptr) {
    owner_->enabled_ = false;
  }
  if (application_.onShowModal) {
    application_.onShowModal(*this);
  }
  if (owner_ != nullptr) {
    owner_->enabled_ = true;
  }
  if (!closed_) {
    throw std::logic_error("modal form \"" + design_.caption + "\" was never closed");
  }
}

Button& RecordingForm::AddButton(const ButtonDesign& design) {
  auto button = std::make_unique<RecordingButton>(*this, design);
  RecordingButton& added = *button;
  controls_.push_back(std::move(button));
  if (design.isDefault) {
    defaultButton_ = &added;
  }
  return added;
}

Panel& RecordingForm::AddPanel(const PanelDesign& design) {
  auto panel = std::make_unique<RecordingPanel>(design);
  Panel& added = *panel;
  controls_.push_back(std::move(panel));
  return added;
}

Label& RecordingForm::AddLabel(const LabelDesign& design) {
  auto label = std::make_unique<RecordingLabel>(design);
  Label& added = *label;
  controls_.push_back(std::move(label));
  return added;
}

Edit& RecordingForm::AddEdit(const EditDesign& design) {
  auto edit = std::make_unique<RecordingEdit>(design);
  Edit& added = *edit;
  controls_.push_back(std::move(edit));
  return added;
}

MenuItem& RecordingForm::AddMenu(const std::string& caption) {
  // The designed client size holds with the menu bar: the window grows by it.
  if (menus_.empty()) {
    height_ += ClassicFrame.menuBar;
  }
  return *menus_.emplace_back(std::make_unique<RecordingMenuItem>(*this, caption));
}

void RecordingForm::Show() {
  closed_ = false;
  visible_ = true;
}

void RecordingForm::PressMouse(MouseButton button, std::int32_t x, std::int32_t y) {
  if (enabled_ && onMouseDown) {
    onMouseDown(button, x, y);
  }
}

void RecordingForm::ReleaseMouse(MouseButton button, std::int32_t x, std::int32_t y) {
  if (enabled_ && onMouseUp) {
    onMouseUp(button, x, y);
  }
}

void RecordingForm::PressEnter() {
  if (defaultButton_ != nullptr) {
    defaultButton_->Click();
  }
}

std::unique_ptr<Form> RecordingApplication::CreateForm(const FormDesign& design, Form* owner) {
  auto* recordedOwner = dynamic_cast<RecordingForm*>(owner);
  if ((refuseForm && refuseForm(design)) ||
      (recordedOwner != nullptr && recordedOwner->Destroyed())) {
    return nullptr;
  }
  auto form = std::make_unique<RecordingForm>(*this, design, recordedOwner);
  forms_.push_back(form.get());
  return form;
}

void RecordingApplication::Run(Form& mainForm) {
  ++runCount_;
  auto& form = dynamic_cast<RecordingForm&>(mainForm);
  if (form.Destroyed()) {
    return;
  }
  form.isMainForm_ = true;
  form.Show();
  if (onRun) {
    onRun(form);
  }
}

void RecordingApplication::MessageBox(const std::string& text, const std::string& caption,
                                      MessageStyle style) {
  const MessageBoxCall call{text, caption, style};
  messageBoxes_.push_back(call);
  // A task-modal box keeps every form from input while it is up.
  std::vector<RecordingForm*> disabled;
  if (style.taskModal) {
    for (RecordingForm* form : forms_) {
      if (form->enabled_) {
        form->enabled_ = false;
        disabled.push_back(form);
      }
    }
  }
  if (onMessageBox) {
    onMessageBox(call);
  }
  for (RecordingForm* form : disabled) {
    form->enabled_ = true;
  }
}

RecordingForm* RecordingApplication::FindForm(std::string_view caption) const {
  const auto found = std::find_if(forms_.begin(), forms_.end(), [caption](RecordingForm* form) {
    return form->Caption() == caption;
  });
  return found != forms_.end() ? *found : nullptr;
}

void RecordingApplication::Forget(const RecordingForm& form) {
  std::erase(forms_, &form);
}

std::vector<RecordingForm*> RecordingApplication::OwnedBy(const RecordingForm& owner) const {
  std::vector<RecordingForm*> owned;
  std::copy_if(forms_.begin(), forms_.end(), std::back_inserter(owned),
               [&owner](const RecordingForm* form) { return form->owner_ == &owner; });
  return owned;
}

}  // namespace sotomin::ui
