#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/recording_canvas.h"
#include "ui/widgets.h"

// A backend without a window system: it keeps every property the program sets, answers message
// boxes at once and lets a test play the user (clicks, mouse buttons, typing into a modal
// dialog). Its frames are the classic ones, so its outer sizes are the real ones too.
namespace sotomin::ui {

class RecordingApplication;
class RecordingForm;

class RecordingButton final : public Button {
 public:
  RecordingButton(const RecordingForm& form, const ButtonDesign& design);

  Rect Bounds() const override { return bounds_; }
  void SetBounds(Rect bounds) override { bounds_ = bounds; }
  std::string Caption() const override { return caption_; }
  bool IsDefault() const { return isDefault_; }

  // The user's click; a disabled form drops it.
  void Click();

 private:
  const RecordingForm& form_;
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

 private:
  LabelDesign design_;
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

class RecordingMenuItem final : public MenuItem {
 public:
  RecordingMenuItem(const RecordingForm& form, std::string caption);

  std::string Caption() const override { return caption_; }
  bool Checked() const override { return checked_; }
  void SetChecked(bool checked) override { checked_ = checked; }
  MenuItem& Add(const std::string& caption) override;
  MenuItem& AddSeparator() override;

  const std::vector<std::unique_ptr<RecordingMenuItem>>& Items() const { return items_; }
  // The user's choice of this item; a disabled form drops it.
  void Click();

 private:
  const RecordingForm& form_;
  std::string caption_;
  bool checked_ = false;
  std::vector<std::unique_ptr<RecordingMenuItem>> items_;
};

class RecordingForm final : public Form {
 public:
  RecordingForm(RecordingApplication& application, const FormDesign& design, RecordingForm* owner);
  ~RecordingForm() override;
  RecordingForm(const RecordingForm&) = delete;
  RecordingForm& operator=(const RecordingForm&) = delete;

  std::string Caption() const override { return design_.caption; }
  std::int32_t Width() const override { return width_; }
  std::int32_t Height() const override { return height_; }
  void SetSize(std::int32_t width, std::int32_t height) override;
  std::int32_t ClientWidth() const override;
  std::int32_t ClientHeight() const override;
  std::int32_t Left() const override { return left_; }
  std::int32_t Top() const override { return top_; }
  void SetPosition(std::int32_t left, std::int32_t top) override;
  Rect WorkArea() const override;

  // Counted always; paints only while the form is on the screen, as a hidden window gets no
  // paint event. The canvas records every call, inside the paint event or not.
  void Repaint() override;
  sotomin::Canvas& Canvas() override { return canvas_; }

  void Close() override;
  // Shows the form, its owner disabled, and hands it to the application's onShowModal, which
  // must close it: a modal form left open would never return.
  void ShowModal() override;

  Button& AddButton(const ButtonDesign& design) override;
  Panel& AddPanel(const PanelDesign& design) override;
  Label& AddLabel(const LabelDesign& design) override;
  Edit& AddEdit(const EditDesign& design) override;
  MenuItem& AddMenu(const std::string& caption) override;

  const FormDesign& Design() const { return design_; }
  const RecordingForm* Owner() const { return owner_; }
  const std::vector<std::unique_ptr<RecordingMenuItem>>& Menus() const { return menus_; }
  RecordingCanvas& PaintedCanvas() { return canvas_; }
  bool Visible() const { return visible_; }
  bool Enabled() const { return enabled_; }
  bool Closed() const { return closed_; }
  // The window is gone: the main form was closed, or its owner destroyed.
  bool Destroyed() const { return destroyed_; }
  std::int32_t RepaintCount() const { return repaintCount_; }

  // Puts the form on the screen, as the message loop does with the main form.
  void Show();
  // The user's mouse in client coordinates; a disabled form drops them.
  void PressMouse(MouseButton button, std::int32_t x, std::int32_t y);
  void ReleaseMouse(MouseButton button, std::int32_t x, std::int32_t y);
  // The user's Enter key: it presses the default button, if the form has one.
  void PressEnter();
  // The user's close box in the title bar.
  void ClickCloseBox() { Close(); }

 private:
  friend class RecordingApplication;
  bool HasMenuBar() const { return !menus_.empty(); }
  // The window goes: the forms it owns first, then its destroy event.
  void DestroyWindow();

  RecordingApplication& application_;
  FormDesign design_;
  RecordingForm* owner_;
  std::int32_t left_;
  std::int32_t top_;
  std::int32_t width_;
  std::int32_t height_;
  RecordingCanvas canvas_;
  std::vector<std::unique_ptr<Control>> controls_;
  RecordingButton* defaultButton_ = nullptr;
  std::vector<std::unique_ptr<RecordingMenuItem>> menus_;
  bool visible_ = false;
  bool enabled_ = true;
  bool closed_ = false;
  bool destroyed_ = false;
  bool isMainForm_ = false;
  std::int32_t repaintCount_ = 0;
};

class RecordingApplication final : public Application {
 public:
  struct MessageBoxCall {
    std::string text;
    std::string caption;
    MessageStyle style;

    friend bool operator==(const MessageBoxCall&, const MessageBoxCall&) = default;
  };

  void Initialize() override { initialized_ = true; }
  void SetTitle(const std::string& title) override { title_ = title; }
  std::string Title() const override { return title_; }
  std::unique_ptr<Form> CreateForm(const FormDesign& design, Form* owner) override;
  // Shows the main form and hands it to onRun, the user's session; returns when onRun does.
  void Run(Form& mainForm) override;
  void MessageBox(const std::string& text, const std::string& caption, MessageStyle style) override;
  void ShowException(const std::string& message) override { exceptions_.push_back(message); }

  // What a test sets up.
  std::function<bool(const FormDesign&)> refuseForm;  // a matching form is not created
  std::optional<std::int32_t> maxFormWidth;           // the widest window the screen allows
  Rect workArea{0, 0, 8000, 8000};  // the screen less its task bar: by default, room for any board
  std::function<void(RecordingForm&)> onShowModal;
  std::function<void(RecordingForm&)> onRun;
  std::function<void(const MessageBoxCall&)> onMessageBox;  // while the box is up

  // What the program did.
  bool Initialized() const { return initialized_; }
  std::int32_t RunCount() const { return runCount_; }
  const std::vector<MessageBoxCall>& MessageBoxes() const { return messageBoxes_; }
  const std::vector<std::string>& Exceptions() const { return exceptions_; }
  // The forms alive, in the order of their creation.
  const std::vector<RecordingForm*>& Forms() const { return forms_; }
  RecordingForm* FindForm(std::string_view caption) const;

 private:
  friend class RecordingForm;
  void Forget(const RecordingForm& form);
  std::vector<RecordingForm*> OwnedBy(const RecordingForm& owner) const;

  bool initialized_ = false;
  std::string title_;
  std::int32_t runCount_ = 0;
  std::vector<MessageBoxCall> messageBoxes_;
  std::vector<std::string> exceptions_;
  std::vector<RecordingForm*> forms_;
};

}  // namespace sotomin::ui
