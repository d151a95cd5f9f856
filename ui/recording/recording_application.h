#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/recording_canvas.h"
#include "ui/form_core.h"
#include "ui/native.h"
#include "ui/widgets.h"

// A backend without a window system: it keeps every property the program sets, answers message
// boxes at once and lets a test play the user (clicks, mouse buttons, typing into a modal
// dialog). Its frames are the classic ones, so its outer sizes are the real ones too.
namespace sotomin::ui {

class RecordingApplication;
class RecordingForm;

class RecordingButton final : public Button {
 public:
  RecordingButton(native::WindowEvents& events, const ButtonDesign& design);

  Rect Bounds() const override { return bounds_; }
  void SetBounds(Rect bounds) override { bounds_ = bounds; }
  std::string Caption() const override { return caption_; }
  bool IsDefault() const { return isDefault_; }

  // The user's click; a form that takes no input drops it.
  void Click();

 private:
  native::WindowEvents& events_;
  Rect bounds_;
  std::string caption_;
  bool isDefault_;
};

class RecordingPanel final : public Panel {
 public:
  explicit RecordingPanel(const PanelDesign& design) : design_(design) {}

  Rect Bounds() const override { return design_.bounds; }
  void SetBounds(Rect bounds) override { design_.bounds = bounds; }
  std::string Caption() const override { return design_.caption; }
  void SetCaption(const std::string& caption) override { design_.caption = caption; }
  std::string Hint() const override { return design_.hint; }
  bool LoweredBevel() const { return design_.loweredBevel; }

 private:
  PanelDesign design_;
};

class RecordingLabel final : public Label {
 public:
  explicit RecordingLabel(const LabelDesign& design) : design_(design) {}

  Rect Bounds() const override { return design_.bounds; }
  void SetBounds(Rect bounds) override { design_.bounds = bounds; }
  std::string Caption() const override { return design_.caption; }
  void SetFocusControl(Control& control) override { focusControl_ = &control; }
  const Control* FocusControl() const { return focusControl_; }

 private:
  LabelDesign design_;
  const Control* focusControl_ = nullptr;
};

// Typing into the edit is SetText.
class RecordingEdit final : public Edit {
 public:
  explicit RecordingEdit(const EditDesign& design) : design_(design) {}

  Rect Bounds() const override { return design_.bounds; }
  void SetBounds(Rect bounds) override { design_.bounds = bounds; }
  std::string Text() const override { return design_.text; }
  void SetText(const std::string& text) override { design_.text = text; }

 private:
  EditDesign design_;
};

// A drop-down, a command or a separator ("-") of a form's menu bar.
class RecordingMenuItem final : public native::MenuItem {
 public:
  // `item`: the widget layer's item that a choice is reported as; null for a separator.
  RecordingMenuItem(native::WindowEvents& events, std::string caption, ui::MenuItem* item);

  std::string Caption() const { return caption_; }
  bool Checked() const { return checked_; }
  void SetChecked(bool checked) override { checked_ = checked; }
  native::MenuItem& AddCommand(const std::string& caption, ui::MenuItem& item) override;
  native::MenuItem& AddSeparator() override;

  const std::vector<std::unique_ptr<RecordingMenuItem>>& Items() const { return items_; }
  // The user's choice of this item; a form that takes no input drops it.
  void Click();

 private:
  native::WindowEvents& events_;
  std::string caption_;
  ui::MenuItem* item_;
  bool checked_ = false;
  std::vector<std::unique_ptr<RecordingMenuItem>> items_;
};

class RecordingForm final : public native::Window {
 public:
  RecordingForm(RecordingApplication& application, const FormDesign& design, RecordingForm* owner,
                native::WindowEvents& events);
  ~RecordingForm() override;
  RecordingForm(const RecordingForm&) = delete;
  RecordingForm& operator=(const RecordingForm&) = delete;

  void Destroy() override;
  Size ClientSize() const override { return clientSize_; }
  // The widest window the screen allows (maxFormWidth) limits the width; a picture refused
  // (refusePicture) throws.
  void SetClientSize(Size client) override;
  Point Position() const override { return position_; }
  void SetPosition(Point position) override { position_ = position; }
  Rect WorkArea() const override;
  void Show(Showing showing) override;
  void Hide() override;
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  // Counted always; paints only while the form is on the screen, as a hidden window gets no
  // paint event. The canvas records every call, inside the paint event or not.
  void Repaint() override;
  sotomin::Canvas& Canvas() override { return canvas_; }
  std::unique_ptr<Button> AddButton(const ButtonDesign& design) override;
  std::unique_ptr<Panel> AddPanel(const PanelDesign& design) override;
  std::unique_ptr<Label> AddLabel(const LabelDesign& design) override;
  std::unique_ptr<Edit> AddEdit(const EditDesign& design) override;
  native::MenuItem& AddMenu(const std::string& caption, ui::MenuItem& item) override;
  void DescribeCanvas(const std::string& name, const std::string& description) override;

  const FormDesign& Design() const { return design_; }
  const RecordingForm* Owner() const { return owner_; }
  const std::vector<std::unique_ptr<RecordingMenuItem>>& Menus() const { return menus_; }
  RecordingCanvas& PaintedCanvas() { return canvas_; }
  bool Visible() const { return visible_; }
  bool Enabled() const { return enabled_; }
  // Closed by the program or the user, and not shown since, or gone.
  bool Closed() const { return closed_; }
  // The window is gone: the main form was closed, or its owner destroyed.
  bool Destroyed() const { return destroyed_; }
  std::int32_t RepaintCount() const { return repaintCount_; }
  // What a screen reader is told of the canvas; empty until the program describes it.
  const std::string& CanvasName() const { return canvasName_; }
  const std::string& CanvasDescription() const { return canvasDescription_; }

  // Puts the form on the screen, as the message loop does with the main form.
  void Show() { Show(Showing::Main); }
  // The user's mouse in client coordinates; a form that takes no input drops them.
  void PressMouse(MouseButton button, std::int32_t x, std::int32_t y);
  void ReleaseMouse(MouseButton button, std::int32_t x, std::int32_t y);
  // The user's Enter key: it presses the default button, if the form has one.
  void PressEnter();
  // The user's close box in the title bar.
  void ClickCloseBox() { events_.CloseRequest(); }

 private:
  RecordingApplication& application_;
  native::WindowEvents& events_;
  FormDesign design_;
  RecordingForm* owner_;
  Point position_;
  Size clientSize_;
  RecordingCanvas canvas_;
  RecordingButton* defaultButton_ = nullptr;
  std::vector<std::unique_ptr<RecordingMenuItem>> menus_;
  bool visible_ = false;
  bool enabled_ = true;
  bool closed_ = false;
  bool destroyed_ = false;
  std::int32_t repaintCount_ = 0;
  std::string canvasName_;
  std::string canvasDescription_;
};

class RecordingApplication final : private native::Platform, public CoreApplication {
 public:
  struct MessageBoxCall {
    std::string text;
    std::string caption;
    MessageStyle style;

    friend bool operator==(const MessageBoxCall&, const MessageBoxCall&) = default;
  };

  RecordingApplication() : CoreApplication(static_cast<native::Platform&>(*this)) {}

  // What a test sets up.
  std::function<bool(const FormDesign&)> refuseForm;  // a matching form is not created
  std::optional<std::int32_t> maxFormWidth;           // the widest window the screen allows
  // A client size whose picture the heap refuses: the form throws std::bad_alloc and keeps its
  // size.
  std::function<bool(Size)> refusePicture;
  Rect workArea{0, 0, 8000, 8000};  // the screen less its task bar: by default, room for any board
  // The user's session while a modal form is up: it must close the form, as a modal form left
  // open would never return.
  std::function<void(RecordingForm&)> onShowModal;
  std::function<void(RecordingForm&)> onRun;                // while Run shows the main form
  std::function<void(const MessageBoxCall&)> onMessageBox;  // while the box is up

  // What the program did.
  bool Initialized() const { return initialized_; }
  std::int32_t RunCount() const { return runCount_; }
  const std::vector<MessageBoxCall>& MessageBoxes() const { return messageBoxes_; }
  // The messages of the exceptions shown: the boxes of the exception's style under the title.
  std::vector<std::string> Exceptions() const;
  // The forms alive, in the order of their creation.
  const std::vector<RecordingForm*>& Forms() const { return forms_; }
  RecordingForm* FindForm(std::string_view caption) const;

 private:
  friend class RecordingForm;
  class Loop;

  void Start() override { initialized_ = true; }
  void ShowTitle(const std::string&) override {}
  std::unique_ptr<native::Window> NewWindow(const FormDesign& design, native::Window* owner,
                                            native::WindowEvents& events) override;
  std::unique_ptr<native::Loop> NewLoop(native::Window& window,
                                        native::Window::Showing showing) override;
  void ShowMessageBox(const std::string& text, const std::string& caption,
                      MessageStyle style) override;

  bool initialized_ = false;
  std::int32_t runCount_ = 0;
  std::vector<MessageBoxCall> messageBoxes_;
  std::vector<RecordingForm*> forms_;
};

// The recording objects behind the widget layer's form and menu item.
RecordingForm& Recorded(const Form& form);
RecordingMenuItem& Recorded(const MenuItem& item);

}  // namespace sotomin::ui
