/*
 * Holds the behaviour of forms, menus and the application that does not depend on the platform,
 * and leaves the windows themselves to native objects made by the platform. Calls from the program
 * go down to the native window, while its events come back through methods such as Paint,
 * MouseDown and CloseRequest, which check the form's state before a handler is raised. Every end
 * of a window goes through EndWindow, after which the form object lives on and answers from its
 * last known size and position. The application's list of forms serves to find owned forms and to
 * enable or disable them all.
 */
#include "ui/form_core.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <stdexcept>

namespace sotomin::ui {
namespace {

// What a form whose window has gone draws on: nothing.
class NullCanvas final : public sotomin::Canvas {
 public:
  void SetPenWidth(std::int32_t) override {}
  void SetPenColor(TColor) override {}
  void SetBrushColor(TColor) override {}
  void SetFontColor(TColor) override {}
  void Polygon(std::span<const Point>) override {}
  void Polyline(std::span<const Point>) override {}
  std::int32_t TextWidth(const std::string&) override { return 0; }
  std::int32_t TextHeight(const std::string&) override { return 0; }
  void TextOut(std::int32_t, std::int32_t, const std::string&) override {}
};

}  // namespace

// Once the window is gone an item reads as unchecked, whatever was last set.
bool CoreMenuItem::Checked() const {
  return checked_ && !form_.WindowGone();
}

void CoreMenuItem::SetChecked(bool checked) {
  checked_ = checked;
  native_->SetChecked(checked);
}

MenuItem& CoreMenuItem::Add(const std::string& caption) {
  return AddItem(Kind::Command, caption);
}

// A separator's caption is "-", as a form designer writes it.
MenuItem& CoreMenuItem::AddSeparator() {
  return AddItem(Kind::Separator, "-");
}

// Menus are two levels deep: a drop-down of the bar holds commands and separators, and adding to
// either of those throws. Each item is allocated by itself, so the returned reference stays valid
// as the list grows.
CoreMenuItem& CoreMenuItem::AddItem(Kind kind, const std::string& caption) {
  if (kind_ != Kind::DropDown) {
    throw std::logic_error("Only a drop-down of the menu bar holds items: " + caption_);
  }
  CoreMenuItem& item = *items_.emplace_back(std::make_unique<CoreMenuItem>(form_, kind, caption));
  item.SetNative(kind == Kind::Command ? native_->AddCommand(caption, item)
                                       : native_->AddSeparator());
  return item;
}

// Only registers the form; MakeWindow must succeed before the form is used. The design's size and
// position stand as the last known ones until a window has been there to ask.
CoreForm::CoreForm(CoreApplication& application, const FormDesign& design, CoreForm* owner)
    : application_(application),
      owner_(owner),
      caption_(design.caption),
      lastClientSize_{design.clientWidth, design.clientHeight},
      lastPosition_{design.left, design.top} {
  application_.forms_.push_back(this);
}

bool CoreForm::MakeWindow(const FormDesign& design) {
  native_ = application_.platform_.NewWindow(
      design, owner_ != nullptr ? owner_->native_.get() : nullptr, *this);
  return native_ != nullptr;
}

// The window ends while the form is still whole and listed, so an onDestroy handler can still use
// it.
CoreForm::~CoreForm() {
  EndWindow();
  std::erase(application_.forms_, this);
}

// Runs once, whoever asks first: the program, the destructor, the owner or the window itself.
// Owned forms end before their owner, then lose their link to it, so that none is left pointing to
// an owner that has gone. A form whose window was never made raises no destroy event.
void CoreForm::EndWindow() {
  if (destroyed_) {
    return;
  }
  // Set before anything else, because destroying the native window may report back through
  // Destroyed, and that second call must return at once.
  destroyed_ = true;
  for (CoreForm* owned : application_.FormsOwnedBy(*this)) {
    owned->EndWindow();
    owned->owner_ = nullptr;
  }
  if (modalLoop_ != nullptr) {
    modalLoop_->Quit();
  }
  if (native_ != nullptr) {
    // Read while the window can still answer; from here on ClientSize and Position return these
    // values.
    lastClientSize_ = native_->ClientSize();
    lastPosition_ = native_->Position();
    native_->Destroy();
    Raise(onDestroy);
  }
  // Comes last, so the destroy event has been handled before RunAsMain is let go.
  if (mainLoop_ != nullptr) {
    mainLoop_->Quit();
  }
}

Size CoreForm::ClientSize() const {
  return destroyed_ ? lastClientSize_ : native_->ClientSize();
}

// The real client size read back: a size the platform limited reads as its limit.
Size CoreForm::ClassicOuterSize() const {
  // With a menu bar the classic frame adds 6 to the width and 44 to the height: a client area of
  // 520 by 402 reads as 526 by 446.
  return OuterSizeOf(ClientSize(), ClassicFrame, HasMenuBar());
}

// Takes the classic outer size and sets the client area it stands for, whatever the real frame
// measures: 526 by 446 with a menu bar asks for 520 by 402. A size smaller than the frame would
// come out negative and is raised to 0.
void CoreForm::SetSize(std::int32_t width, std::int32_t height) {
  if (destroyed_) {
    return;
  }
  const Size client = ClientSizeOf({width, height}, ClassicFrame, HasMenuBar());
  native_->SetClientSize({std::max(client.width, 0), std::max(client.height, 0)});
}

Point CoreForm::Position() const {
  return destroyed_ ? lastPosition_ : native_->Position();
}

void CoreForm::SetPosition(std::int32_t left, std::int32_t top) {
  if (!destroyed_) {
    native_->SetPosition({left, top});
  }
}

Rect CoreForm::WorkArea() const {
  return destroyed_ ? Rect{} : native_->WorkArea();
}

void CoreForm::Repaint() {
  if (!destroyed_) {
    native_->Repaint();
  }
}

sotomin::Canvas& CoreForm::Canvas() {
  // One shared canvas is enough, since it keeps no state. Code that draws on a form after its
  // window has gone needs no check: nothing is drawn and text measures 0.
  static NullCanvas nothing;
  return destroyed_ ? nothing : native_->Canvas();
}

// The order of the cases matters: a form being shown modally ends that showing even if it is also
// the main form. A main form loses its window, which ends the program's loop; any other is merely
// hidden and keeps its window.
void CoreForm::Close() {
  if (destroyed_) {
    return;
  }
  if (modalLoop_ != nullptr) {
    modalLoop_->Quit();  // the showing hides the form once its loop has ended
  } else if (isMain_) {
    EndWindow();
  } else {
    native_->Hide();
  }
}

void CoreForm::RunAsMain() {
  if (destroyed_) {
    return;
  }
  // Set before the form is shown, so that a Close from a handler during Show ends the window
  // instead of hiding it. The loop exists by then too, and is not run if the window has already
  // gone.
  isMain_ = true;
  mainLoop_ = application_.platform_.NewLoop(*native_, native::Window::Showing::Main);
  native_->Show(native::Window::Showing::Main);
  if (!destroyed_) {
    mainLoop_->Run();
  }
  mainLoop_.reset();
}

// Returns when the showing has ended. A form that is already modal, or whose window has gone, is
// left as it is.
void CoreForm::ShowModal() {
  if (destroyed_ || modalLoop_ != nullptr) {
    return;
  }
  modalLoop_ = application_.platform_.NewLoop(*native_, native::Window::Showing::Modal);
  // Ends the showing however the loop ends.
  struct EndOfShowing {
    CoreForm& form;
    ~EndOfShowing() { form.EndModalShowing(); }
  } const end{*this};
  // Comes after the guard above is in place, so that this +1 is matched by its -1 even if Show or
  // Run throws.
  ChangeOwnerDisabling(+1);
  native_->Show(native::Window::Showing::Modal);
  modalLoop_->Run();
}

// The owner takes input again before this form hides, so that the activation passes to the owner
// rather than to another program's window.
void CoreForm::EndModalShowing() {
  // From here the form no longer counts as modal, so a Close raised by the next steps does not
  // reach for a loop that has ended.
  modalLoop_.reset();
  ChangeOwnerDisabling(-1);
  if (!destroyed_) {
    native_->Hide();
  }
}

// A count and not a flag, as one owner may have several modal forms up: with two it stands at 2,
// and closing one leaves 1, so the owner stays disabled until the other closes.
void CoreForm::ChangeOwnerDisabling(std::int32_t change) {
  if (owner_ != nullptr) {
    owner_->ownerDisablings_ += change;
    owner_->UpdateEnabled();
  }
}

bool CoreForm::TakesInput() const {
  return !destroyed_ && ownerDisablings_ == 0 && application_.taskModalBoxes_ == 0;
}

// Tells the native window only of a real change. An owner already disabled by a modal form gets no
// second call when a task-modal box opens, and stays disabled when that box closes.
void CoreForm::UpdateEnabled() {
  const bool enabled = TakesInput();
  if (!destroyed_ && enabled != nativeEnabled_) {
    nativeEnabled_ = enabled;
    native_->SetEnabled(enabled);
  }
}

template <typename Control>
Control& CoreForm::Keep(std::unique_ptr<Control> control) {
  // The reference is taken before the move, which leaves the pointer null; it stays valid because
  // the control itself does not move.
  Control& kept = *control;
  controls_.push_back(std::move(control));
  return kept;
}

Button& CoreForm::AddButton(const ButtonDesign& design) {
  return Keep(native_->AddButton(design));
}

Panel& CoreForm::AddPanel(const PanelDesign& design) {
  return Keep(native_->AddPanel(design));
}

Label& CoreForm::AddLabel(const LabelDesign& design) {
  return Keep(native_->AddLabel(design));
}

Edit& CoreForm::AddEdit(const EditDesign& design) {
  return Keep(native_->AddEdit(design));
}

MenuItem& CoreForm::AddMenu(const std::string& caption) {
  CoreMenuItem& menu = *menus_.emplace_back(
      std::make_unique<CoreMenuItem>(*this, CoreMenuItem::Kind::DropDown, caption));
  menu.SetNative(native_->AddMenu(caption, menu));
  return menu;
}

void CoreForm::DescribeCanvas(const std::string& name, const std::string& description) {
  if (!destroyed_) {
    native_->DescribeCanvas(name, description);
  }
}

// An event without a handler ends here; the others go through the application's RunHandler, so
// that all handlers are run in one way.
template <typename Handler, typename... Args>
void CoreForm::Raise(const Handler& handler, Args&&... args) {
  if (handler) {
    application_.RunHandler([&] { handler(std::forward<Args>(args)...); });
  }
}

// After its destroy event a form raises no other.
void CoreForm::Paint(sotomin::Canvas& canvas) {
  // Asks only whether the window exists: a form disabled under a modal one must still paint
  // itself.
  if (!destroyed_) {
    Raise(onPaint, canvas);
  }
}

void CoreForm::MouseDown(MouseButton button, std::int32_t x, std::int32_t y) {
  // The state is checked here as well as set on the native window, so input that reaches a blocked
  // form raises nothing.
  if (TakesInput()) {
    Raise(onMouseDown, button, x, y);
  }
}

void CoreForm::MouseUp(MouseButton button, std::int32_t x, std::int32_t y) {
  if (TakesInput()) {
    Raise(onMouseUp, button, x, y);
  }
}

void CoreForm::Click(Button& button) {
  if (TakesInput()) {
    Raise(button.onClick);
  }
}

void CoreForm::Choose(MenuItem& item) {
  if (TakesInput()) {
    Raise(item.onClick);
  }
}

// A window that takes no input may be asked to close from outside the program all the same.
void CoreForm::CloseRequest() {
  // For a main form under a modal one this ends both: EndWindow first ends the owned form, whose
  // modal loop is told to quit.
  Close();
}

// When EndWindow itself destroyed the window, this finds the work already begun and does nothing.
void CoreForm::Destroyed() {
  EndWindow();
}

void CoreApplication::SetTitle(const std::string& title) {
  title_ = title;
  platform_.ShowTitle(title);
}

// Returns null for an owner of another implementation, of another application or without a window,
// and when the platform makes no window. In that last case the form is deleted here, which takes
// it off the list again without a destroy event.
std::unique_ptr<Form> CoreApplication::CreateForm(const FormDesign& design, Form* owner) {
  auto* ownerForm = dynamic_cast<CoreForm*>(owner);
  // An owned form lives no longer than its owner: none is made for an owner that is gone.
  if (owner != nullptr &&
      (ownerForm == nullptr || &ownerForm->application_ != this || ownerForm->destroyed_)) {
    return nullptr;
  }
  auto form = std::make_unique<CoreForm>(*this, design, ownerForm);
  if (!form->MakeWindow(design)) {
    return nullptr;
  }
  return form;
}

void CoreApplication::Run(Form& mainForm) {
  dynamic_cast<CoreForm&>(mainForm).RunAsMain();
}

void CoreApplication::MessageBox(const std::string& text, const std::string& caption,
                                 MessageStyle style) {
  // Blocks every form for as long as a task-modal box is up, and lifts the block even if showing
  // the box throws. Boxes are counted, so with one opened over another the forms wait for both.
  // Other boxes add 0 and leave the forms alone.
  struct TaskModality {
    CoreApplication& application;
    std::int32_t boxes;
    TaskModality(CoreApplication& application, bool taskModal)
        : application(application), boxes(taskModal ? 1 : 0) {
      Change(boxes);
    }
    ~TaskModality() { Change(-boxes); }
    void Change(std::int32_t change) const {
      if (change != 0) {
        application.taskModalBoxes_ += change;
        application.UpdateEnabledForms();
      }
    }
  } const modality(*this, style.taskModal);
  platform_.ShowMessageBox(text, caption, style);
}

void CoreApplication::ShowException(const std::string& message) {
  MessageBox(message, title_, ExceptionStyle);
}

// Returns a copy, so EndWindow can go through it while handlers add to or remove from the
// application's list. It holds direct children; those further down are reached as each child ends
// its own.
std::vector<CoreForm*> CoreApplication::FormsOwnedBy(const CoreForm& owner) const {
  std::vector<CoreForm*> owned;
  std::copy_if(forms_.begin(), forms_.end(), std::back_inserter(owned),
               [&owner](const CoreForm* form) { return form->owner_ == &owner; });
  return owned;
}

void CoreApplication::UpdateEnabledForms() {
  // Goes through the list itself, so enabling a native window must not create or delete a form.
  for (CoreForm* form : forms_) {
    form->UpdateEnabled();
  }
}

// Turns a client area into the classic outer size that yields it, at the same position: 1000 by
// 700 with a menu bar becomes 1006 by 744. A form given that size through SetSize gets back
// exactly that client area.
Rect native::ClassicWorkArea(Rect clientArea, bool hasMenuBar) {
  const Size outer = OuterSizeOf({clientArea.width, clientArea.height}, ClassicFrame, hasMenuBar);
  return {clientArea.left, clientArea.top, outer.width, outer.height};
}

// Throws std::bad_cast for a form that is not a CoreForm.
native::Window& NativeOf(const Form& form) {
  return dynamic_cast<const CoreForm&>(form).Native();
}

native::MenuItem& NativeOf(const MenuItem& item) {
  return dynamic_cast<const CoreMenuItem&>(item).Native();
}

}  // namespace sotomin::ui
