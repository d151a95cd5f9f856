#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "view/canvas.h"

// A small widget layer in the manner of a form designer's: forms built from designs, with
// buttons, panels, labels, edits and a main menu. All texts are UTF-8. It has two backends: Win32
// (ui/win32) and one that only records (ui/recording), for tests without a window system.
namespace sotomin::ui {

enum class MouseButton : std::uint8_t { Left, Right, Middle };

struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;

  friend bool operator==(const Rect&, const Rect&) = default;
};

struct FontDesign {
  std::string name = "MS Sans Serif";
  std::int32_t height = -11;  // negative: the character height in pixels, as in a LOGFONT
};

struct ButtonDesign {
  Rect bounds;
  std::string caption;
  bool isDefault = false;  // Enter presses it
};

struct PanelDesign {
  Rect bounds;
  std::string caption;
  bool loweredBevel = false;
  std::string hint;  // a tooltip shown over the panel alone; none when empty
};

struct LabelDesign {
  Rect bounds;
  std::string caption;
};

struct EditDesign {
  Rect bounds;
  std::string text;
};

struct FormDesign {
  std::string caption;
  std::int32_t left = 0;  // screen position when first shown
  std::int32_t top = 0;
  std::int32_t clientWidth = 0;
  std::int32_t clientHeight = 0;
  bool fixedFrame = true;  // a single frame the user cannot drag
  bool minimizeBox = true;
  bool maximizeBox = false;
  FontDesign font;
  bool appIcon = false;  // the executable's icon in the title bar
};

class Control {
 public:
  virtual ~Control() = default;
  virtual Rect Bounds() const = 0;
  virtual void SetBounds(Rect bounds) = 0;

  std::int32_t Left() const { return Bounds().left; }
  std::int32_t Top() const { return Bounds().top; }
  std::int32_t Width() const { return Bounds().width; }
  std::int32_t Height() const { return Bounds().height; }
  void SetPosition(std::int32_t left, std::int32_t top);
};

class Button : public Control {
 public:
  virtual std::string Caption() const = 0;
  std::function<void()> onClick;
};

class Panel : public Control {
 public:
  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual std::string Hint() const = 0;
};

class Label : public Control {
 public:
  virtual std::string Caption() const = 0;
};

class Edit : public Control {
 public:
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
};

// An item of the main menu: a drop-down on the menu bar, a command, or a separator ("-").
class MenuItem {
 public:
  virtual ~MenuItem() = default;
  virtual std::string Caption() const = 0;
  virtual bool Checked() const = 0;
  virtual void SetChecked(bool checked) = 0;
  // Adds an item to this drop-down.
  virtual MenuItem& Add(const std::string& caption) = 0;
  std::function<void()> onClick;
};

class Form {
 public:
  virtual ~Form() = default;

  virtual std::string Caption() const = 0;
  // The outer size, frame, title and menu bar included. The platform may refuse a size; read it
  // back for the size the window really has.
  virtual std::int32_t Width() const = 0;
  virtual std::int32_t Height() const = 0;
  // Both at once: given the width and the height as two requests, a window manager can leave the
  // window with the new width and the old height (Wine under openbox does, now and then).
  virtual void SetSize(std::int32_t width, std::int32_t height) = 0;
  virtual std::int32_t ClientWidth() const = 0;
  virtual std::int32_t ClientHeight() const = 0;

  // Invalidates the whole window and runs its paint event before returning.
  virtual void Repaint() = 0;
  // The window's drawing surface, usable inside and outside the paint event.
  virtual sotomin::Canvas& Canvas() = 0;

  virtual void Close() = 0;
  // Shows the form modally, the owner disabled, and returns when it is closed.
  virtual void ShowModal() = 0;

  virtual Button& AddButton(const ButtonDesign& design) = 0;
  virtual Panel& AddPanel(const PanelDesign& design) = 0;
  virtual Label& AddLabel(const LabelDesign& design) = 0;
  virtual Edit& AddEdit(const EditDesign& design) = 0;
  // Adds a drop-down to the form's menu bar.
  virtual MenuItem& AddMenu(const std::string& caption) = 0;

  std::function<void(sotomin::Canvas&)> onPaint;
  // Client coordinates; a release while the button is held outside the window arrives too.
  std::function<void(MouseButton, std::int32_t x, std::int32_t y)> onMouseDown;
  std::function<void(MouseButton, std::int32_t x, std::int32_t y)> onMouseUp;
  std::function<void()> onDestroy;
};

// The application object: creates forms, runs the message loop and shows message boxes.
class Application {
 public:
  virtual ~Application() = default;

  virtual void Initialize() = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual std::string Title() const = 0;
  // Null when the window cannot be created. An owned form lives no longer than its owner.
  virtual std::unique_ptr<Form> CreateForm(const FormDesign& design, Form* owner) = 0;
  // Shows the main form and dispatches events until it is closed.
  virtual void Run(Form& mainForm) = 0;
  // A message box with no owner window; flags as Windows takes them. Returns the button pressed.
  virtual std::int32_t MessageBox(const std::string& text, const std::string& caption,
                                  std::uint32_t flags) = 0;
  // The default display of an exception that escaped start-up: its message, captioned with the
  // application's title.
  virtual void ShowException(const std::string& message) = 0;
};

}  // namespace sotomin::ui
