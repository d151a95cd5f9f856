/*
 * Plays a window system in memory: what the program sets stays in plain fields, and what a test
 * does as the user goes straight to the WindowEvents given to the form. NewWindow hands each form
 * to its caller, while the application keeps only a list of pointers that the forms enter and
 * leave by themselves. A Loop waits for no events but calls the test's onRun or onShowModal once,
 * so the program continues as soon as that callback returns. The limits a test sets are read at
 * each use and may change between calls.
 */
#include "ui/recording/recording_application.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

namespace sotomin::ui {

RecordingButton::RecordingButton(native::WindowEvents& events, const ButtonDesign& design)
    : events_(events),
      bounds_(design.bounds),
      caption_(design.caption),
      isDefault_(design.isDefault) {}

void RecordingButton::Click() {
  events_.Click(*this);
}

RecordingMenuItem::RecordingMenuItem(native::WindowEvents& events, std::string caption,
                                     ui::MenuItem* item)
    : events_(events), caption_(std::move(caption)), item_(item) {}

native::MenuItem& RecordingMenuItem::AddCommand(const std::string& caption, ui::MenuItem& item) {
  return *items_.emplace_back(std::make_unique<RecordingMenuItem>(events_, caption, &item));
}

native::MenuItem& RecordingMenuItem::AddSeparator() {
  // With no item behind it, a Click on the separator reports nothing.
  return *items_.emplace_back(std::make_unique<RecordingMenuItem>(events_, "-", nullptr));
}

void RecordingMenuItem::Click() {
  if (item_ != nullptr) {
    events_.Choose(*item_);
  }
}

RecordingForm::RecordingForm(RecordingApplication& application, const FormDesign& design,
                             RecordingForm* owner, native::WindowEvents& events)
    : application_(application),
      events_(events),
      design_(design),
      owner_(owner),
      position_{design.left, design.top},
      clientSize_{design.clientWidth, design.clientHeight} {
  // The list does not own the form; the destructor must take the pointer out again. The design's
  // size is taken as it is, without the limits of SetClientSize.
  application_.forms_.push_back(this);
}

RecordingForm::~RecordingForm() {
  std::erase(application_.forms_, this);
}

// Only marks the window as gone. The object stays in the application's list until its destructor
// runs, so a test can still find it and ask for Destroyed.
void RecordingForm::Destroy() {
  destroyed_ = true;
  closed_ = true;
  visible_ = false;
  owner_ = nullptr;
}

void RecordingForm::SetClientSize(Size client) {
  if (application_.maxFormWidth) {
    // The limit is on the outer width, so the frame is taken off to compare it with a client
    // width. Only the width of the result is used, and the height of 0 is a filler.
    const Size widest = ClientSizeOf({*application_.maxFormWidth, 0}, ClassicFrame, false);
    client.width = std::min(client.width, widest.width);
  }
  // Asked after the width is limited, so the test's function sees the size that would really be
  // set. The throw comes before the assignment, which leaves the old size in place.
  if (application_.refusePicture && application_.refusePicture(client)) {
    throw std::bad_alloc();
  }
  clientSize_ = client;
}

// Its frames are the classic ones.
Rect RecordingForm::WorkArea() const {
  return application_.workArea;
}

void RecordingForm::Show(Showing) {
  closed_ = false;
  visible_ = true;
}

void RecordingForm::Hide() {
  closed_ = true;
  visible_ = false;
}

void RecordingForm::Repaint() {
  ++repaintCount_;
  if (visible_) {
    events_.Paint(canvas_);
  }
}

std::unique_ptr<Button> RecordingForm::AddButton(const ButtonDesign& design) {
  auto button = std::make_unique<RecordingButton>(events_, design);
  // The caller owns the button and the form keeps a plain pointer for PressEnter, so the default
  // button must still exist when Enter is pressed. A later default button replaces an earlier one.
  if (design.isDefault) {
    defaultButton_ = button.get();
  }
  return button;
}

std::unique_ptr<Panel> RecordingForm::AddPanel(const PanelDesign& design) {
  return std::make_unique<RecordingPanel>(design);
}

std::unique_ptr<Label> RecordingForm::AddLabel(const LabelDesign& design) {
  return std::make_unique<RecordingLabel>(design);
}

std::unique_ptr<Edit> RecordingForm::AddEdit(const EditDesign& design) {
  return std::make_unique<RecordingEdit>(design);
}

void RecordingForm::DescribeCanvas(const std::string& name, const std::string& description) {
  canvasName_ = name;
  canvasDescription_ = description;
}

native::MenuItem& RecordingForm::AddMenu(const std::string& caption, ui::MenuItem& item) {
  return *menus_.emplace_back(std::make_unique<RecordingMenuItem>(events_, caption, &item));
}

// Coordinates are passed on as given, even outside the client area, and the form's own visible and
// enabled marks are not consulted here.
void RecordingForm::PressMouse(MouseButton button, std::int32_t x, std::int32_t y) {
  events_.MouseDown(button, x, y);
}

void RecordingForm::ReleaseMouse(MouseButton button, std::int32_t x, std::int32_t y) {
  events_.MouseUp(button, x, y);
}

void RecordingForm::PressEnter() {
  if (defaultButton_ != nullptr) {
    defaultButton_->Click();
  }
}

// The user's session stands for the loop's events: onRun for the main form's, onShowModal for a
// modal form's, whose showing ends (the form hides) as soon as it is closed.
class RecordingApplication::Loop final : public native::Loop {
 public:
  Loop(RecordingApplication& application, RecordingForm& form, native::Window::Showing showing)
      : application_(application), form_(form), showing_(showing) {}

  void Run() override {
    // The main form's session ends when onRun returns, whether or not Quit was called.
    if (showing_ == native::Window::Showing::Main) {
      ++application_.runCount_;
      if (application_.onRun) {
        application_.onRun(form_);
      }
      return;
    }
    if (application_.onShowModal) {
      application_.onShowModal(form_);
    }
    // A real modal loop would hang here. The throw turns a session that forgot to close the form,
    // or an onShowModal that was never set, into an error naming the form.
    if (!quit_) {
      throw std::logic_error("modal form \"" + form_.Design().caption + "\" was never closed");
    }
  }

  void Quit() override {
    quit_ = true;
    // Only a modal form is hidden by the end of its loop; the main form's visibility is left
    // alone.
    if (showing_ == native::Window::Showing::Modal) {
      form_.Hide();
    }
  }

 private:
  RecordingApplication& application_;
  RecordingForm& form_;
  native::Window::Showing showing_;
  bool quit_ = false;
};

std::vector<std::string> RecordingApplication::Exceptions() const {
  std::vector<std::string> messages;
  for (const MessageBoxCall& box : messageBoxes_) {
    // Both must match: a box in the exception's style under another caption is left out, as is a
    // box under the title in another style.
    if (box.style == ExceptionStyle && box.caption == Title()) {
      messages.push_back(box.text);
    }
  }
  return messages;
}

RecordingForm* RecordingApplication::FindForm(std::string_view caption) const {
  // The list is in order of creation, so of several forms with one caption the oldest is found. A
  // destroyed form counts too while its object lives.
  const auto found = std::find_if(forms_.begin(), forms_.end(), [caption](RecordingForm* form) {
    return form->Design().caption == caption;
  });
  return found != forms_.end() ? *found : nullptr;
}

std::unique_ptr<native::Window> RecordingApplication::NewWindow(const FormDesign& design,
                                                                native::Window* owner,
                                                                native::WindowEvents& events) {
  if (refuseForm && refuseForm(design)) {
    return nullptr;
  }
  // The cast is unchecked: an owner must be a window of this backend, or null for none.
  return std::make_unique<RecordingForm>(*this, design, static_cast<RecordingForm*>(owner), events);
}

std::unique_ptr<native::Loop> RecordingApplication::NewLoop(native::Window& window,
                                                            native::Window::Showing showing) {
  return std::make_unique<Loop>(*this, static_cast<RecordingForm&>(window), showing);
}

void RecordingApplication::ShowMessageBox(const std::string& text, const std::string& caption,
                                          MessageStyle style) {
  // The box is recorded before the callback runs, so the callback already finds it in
  // MessageBoxes. It gets the local copy, because a further box shown from within may move the
  // vector's elements.
  const MessageBoxCall call{text, caption, style};
  messageBoxes_.push_back(call);
  if (onMessageBox) {
    onMessageBox(call);
  }
}

RecordingForm& Recorded(const Form& form) {
  // The cast to a reference throws std::bad_cast if the form belongs to another backend.
  return dynamic_cast<RecordingForm&>(NativeOf(form));
}

RecordingMenuItem& Recorded(const MenuItem& item) {
  return dynamic_cast<RecordingMenuItem&>(NativeOf(item));
}

}  // namespace sotomin::ui
