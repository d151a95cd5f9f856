#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/native.h"
#include "ui/widgets.h"

// The one place an exception from an event handler is caught, on every backend: `run(handler)` is
// called, and an exception that escapes it is shown by the application. A plain name, so that the
// web build can let this function alone catch exceptions (cmake/SotominWeb.cmake).
extern "C" void ui_run_handler(sotomin::ui::Application& application,
                               void (*run)(const void* handler), const void* handler);

// The one implementation of widgets.h's application, forms and menu items, over a backend's
// native interface (ui/native.h): what a form's life, ownership, modal showing, classic sizes and
// event handlers mean is written here once, for every platform.
namespace sotomin::ui {

class CoreApplication;
class CoreForm;

// How an exception that escaped an event handler or start-up is shown.
inline constexpr MessageStyle ExceptionStyle{.icon = MessageIcon::Error, .taskModal = true};

// An item of a form's menu bar. Only a drop-down holds items; its caption is kept here, its mark
// here and on the screen.
class CoreMenuItem final : public MenuItem {
 public:
  enum class Kind : std::uint8_t { DropDown, Command, Separator };

  CoreMenuItem(const CoreForm& form, Kind kind, std::string caption)
      : form_(form), kind_(kind), caption_(std::move(caption)) {}
  CoreMenuItem(const CoreMenuItem&) = delete;
  CoreMenuItem& operator=(const CoreMenuItem&) = delete;

  std::string Caption() const override { return caption_; }
  // The menu goes with its form's window: its items read unchecked then.
  bool Checked() const override;
  void SetChecked(bool checked) override;
  MenuItem& Add(const std::string& caption) override;
  MenuItem& AddSeparator() override;

  native::MenuItem& Native() const { return *native_; }

 private:
  friend class CoreForm;

  CoreMenuItem& AddItem(Kind kind, const std::string& caption);
  void SetNative(native::MenuItem& native) { native_ = &native; }

  const CoreForm& form_;
  Kind kind_;
  std::string caption_;
  bool checked_ = false;
  native::MenuItem* native_ = nullptr;
  std::vector<std::unique_ptr<CoreMenuItem>> items_;
};

// A form over a native window.
class CoreForm final : public Form, private native::WindowEvents {
 public:
  CoreForm(CoreApplication& application, const FormDesign& design, CoreForm* owner);
  // The window goes, if it is still there: the forms it owns first, then its destroy event.
  ~CoreForm() override;
  CoreForm(const CoreForm&) = delete;
  CoreForm& operator=(const CoreForm&) = delete;

  std::string Caption() const override { return caption_; }
  std::int32_t Width() const override { return ClassicOuterSize().width; }
  std::int32_t Height() const override { return ClassicOuterSize().height; }
  void SetSize(std::int32_t width, std::int32_t height) override;
  std::int32_t ClientWidth() const override { return ClientSize().width; }
  std::int32_t ClientHeight() const override { return ClientSize().height; }
  std::int32_t Left() const override { return Position().x; }
  std::int32_t Top() const override { return Position().y; }
  void SetPosition(std::int32_t left, std::int32_t top) override;
  Rect WorkArea() const override;
  void Repaint() override;
  sotomin::Canvas& Canvas() override;
  void Close() override;
  bool WindowGone() const override { return destroyed_; }
  void ShowModal() override;
  Button& AddButton(const ButtonDesign& design) override;
  Panel& AddPanel(const PanelDesign& design) override;
  Label& AddLabel(const LabelDesign& design) override;
  Edit& AddEdit(const EditDesign& design) override;
  MenuItem& AddMenu(const std::string& caption) override;
  void DescribeCanvas(const std::string& name, const std::string& description) override;

  native::Window& Native() const { return *native_; }

 private:
  friend class CoreApplication;

  // Made by CoreApplication::CreateForm; false when the platform made no window.
  bool MakeWindow(const FormDesign& design);
  // Application::Run: shows the form as the main form and runs the loop until its window goes.
  void RunAsMain();
  // The window goes: the forms it owns first, then its destroy event; the loops waiting for it
  // end.
  void EndWindow();
  void EndModalShowing();
  bool TakesInput() const;
  // Tells the window whether it takes input, when that has changed.
  void UpdateEnabled();
  void ChangeOwnerDisabling(std::int32_t change);
  bool HasMenuBar() const { return !menus_.empty(); }
  Size ClientSize() const;
  Size ClassicOuterSize() const;
  Point Position() const;
  template <typename Handler, typename... Args>
  void Raise(const Handler& handler, Args&&... args);
  template <typename Control>
  Control& Keep(std::unique_ptr<Control> control);

  // native::WindowEvents
  void Paint(sotomin::Canvas& canvas) override;
  void MouseDown(MouseButton button, std::int32_t x, std::int32_t y) override;
  void MouseUp(MouseButton button, std::int32_t x, std::int32_t y) override;
  void Click(Button& button) override;
  void Choose(MenuItem& item) override;
  void CloseRequest() override;
  void Destroyed() override;

  CoreApplication& application_;
  CoreForm* owner_;
  std::string caption_;
  // What the window last had, for a form whose window has gone.
  Size lastClientSize_;
  Point lastPosition_;
  std::vector<std::unique_ptr<CoreMenuItem>> menus_;
  std::int32_t ownerDisablings_ = 0;  // modal forms it owns that are up
  bool nativeEnabled_ = true;
  bool isMain_ = false;
  bool destroyed_ = false;
  // The loops that wait for the window's close while Run or ShowModal shows it.
  std::unique_ptr<native::Loop> mainLoop_;
  std::unique_ptr<native::Loop> modalLoop_;
  std::unique_ptr<native::Window> native_;
  // Declared after the window: the controls go before it.
  std::vector<std::unique_ptr<Control>> controls_;
};

// The application over a platform. A backend's application derives from it and from its
// platform, which it hands to this class.
class CoreApplication : public Application {
 public:
  explicit CoreApplication(native::Platform& platform) : platform_(platform) {}
  CoreApplication(const CoreApplication&) = delete;
  CoreApplication& operator=(const CoreApplication&) = delete;

  void Initialize() final { platform_.Start(); }
  void SetTitle(const std::string& title) final;
  std::string Title() const final { return title_; }
  std::unique_ptr<Form> CreateForm(const FormDesign& design, Form* owner) final;
  void Run(Form& mainForm) final;
  // Every form takes no input while a task-modal box is up.
  void MessageBox(const std::string& text, const std::string& caption, MessageStyle style) final;
  // Task-modal, so that no form takes input while the error is on the screen: the handler that
  // failed may have left its work half done.
  void ShowException(const std::string& message) final;

 protected:
  ~CoreApplication() override = default;

 private:
  friend class CoreForm;

  // Runs an event handler of the program: an exception that escapes it is shown, and the program
  // goes on with the next event.
  template <typename Action>
  void RunHandler(const Action& action) {
    ui_run_handler(
        *this, [](const void* handler) { (*static_cast<const Action*>(handler))(); }, &action);
  }

  std::vector<CoreForm*> FormsOwnedBy(const CoreForm& owner) const;
  void UpdateEnabledForms();

  native::Platform& platform_;
  std::string title_;
  std::vector<CoreForm*> forms_;  // alive, in the order of their creation
  std::int32_t taskModalBoxes_ = 0;
};

// The native objects behind a form and a menu item of the core, for a backend's own tests and
// tools.
native::Window& NativeOf(const Form& form);
native::MenuItem& NativeOf(const MenuItem& item);

}  // namespace sotomin::ui
