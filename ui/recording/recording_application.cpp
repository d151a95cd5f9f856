#include "ui/recording/recording_application.h"

#include <algorithm>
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
      width_(design.clientWidth + 2 * FrameWidth()),
      height_(design.clientHeight + 2 * FrameWidth() + CaptionHeight) {}

RecordingForm::~RecordingForm() {
  if (onDestroy) {
    onDestroy();
  }
  application_.Forget(*this);
}

std::int32_t RecordingForm::FrameWidth() const {
  return design_.fixedFrame ? FixedFrameWidth : SizableFrameWidth;
}

void RecordingForm::SetSize(std::int32_t width, std::int32_t height) {
  width_ = std::min(width, application_.maxFormWidth.value_or(width));
  height_ = height;
}

std::int32_t RecordingForm::ClientHeight() const {
  const std::int32_t menuBar = menus_.empty() ? 0 : MenuBarHeight;
  return height_ - 2 * FrameWidth() - CaptionHeight - menuBar;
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
}

void RecordingForm::ShowModal() {
  ++modalShowCount_;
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
  Button& added = *button;
  controls_.push_back(std::move(button));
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
    height_ += MenuBarHeight;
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

std::unique_ptr<Form> RecordingApplication::CreateForm(const FormDesign& design, Form* owner) {
  if (refuseForm && refuseForm(design)) {
    return nullptr;
  }
  auto form = std::make_unique<RecordingForm>(*this, design, dynamic_cast<RecordingForm*>(owner));
  forms_.push_back(form.get());
  return form;
}

void RecordingApplication::Run(Form& mainForm) {
  ++runCount_;
  auto& form = dynamic_cast<RecordingForm&>(mainForm);
  form.Show();
  if (onRun) {
    onRun(form);
  }
}

std::int32_t RecordingApplication::MessageBox(const std::string& text, const std::string& caption,
                                              std::uint32_t flags) {
  const MessageBoxCall call{text, caption, flags};
  messageBoxes_.push_back(call);
  if (onMessageBox) {
    onMessageBox(call);
  }
  return IdOk;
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

}  // namespace sotomin::ui
