#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "canvas/canvas.h"
#include "input/mouse_button.h"

// A small widget layer in the manner of a form designer's: forms built from designs, with
// buttons, panels, labels, edits and a main menu. All texts are UTF-8. It is implemented once,
// by the form core (ui/form_core.h), over a backend per toolkit (ui/win32, ui/qt, ui/web, and
// ui/recording for tests) that does only the native work (ui/native.h) and knows no game.
namespace sotomin::ui {

// Bounds in client pixels, and screen areas, are the canvas's rectangles.
using sotomin::Rect;

struct Size {
  std::int32_t width = 0;
  std::int32_t height = 0;

  friend bool operator==(const Size&, const Size&) = default;
};

// What a window's frame takes around its client area: the borders, the caption above them (with
// the top border) and the menu bar below the caption.
struct FrameMetrics {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  std::int32_t menuBar = 0;

  friend bool operator==(const FrameMetrics&, const FrameMetrics&) = default;
};

// The metrics every outer size of this layer is given in, whatever frame the platform really
// draws: a 3-pixel fixed frame, a 19-pixel caption and a 19-pixel menu bar. Under them a window
// of 526 x 446 with a menu bar has a client area of 520 x 402. The form core turns such a size
// into a client size, which each backend gives its own frame, so that the client area is the
// same everywhere.
inline constexpr FrameMetrics ClassicFrame{
    .left = 3, .top = 22, .right = 3, .bottom = 3, .menuBar = 19};

Size ClientSizeOf(Size outer, const FrameMetrics& frame, bool hasMenuBar);
Size OuterSizeOf(Size client, const FrameMetrics& frame, bool hasMenuBar);

// A family and a pixel height; a platform without the family uses its own sans face at the same
// height.
struct FontDesign {
  std::string family;            // empty: the platform's sans face
  std::int32_t pixelHeight = 0;  // of the characters, without the internal leading; 0: default
};

// An icon as the two kinds of file the backends take; both may be empty (no icon of its own).
struct IconImages {
  std::span<const std::uint8_t> ico;  // a Windows icon file
  std::span<const std::uint8_t> png;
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
  IconImages icon;  // in the title bar
};

class Control {
 public:
  virtual ~Control() = default;
  virtual Rect Bounds() const = 0;
  virtual void SetBounds(Rect bounds) = 0;

  std::int32_t Left() const { return Bounds().left; }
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
  // The control that the label names, as a form designer's FocusControl: a screen reader reads
  // the control out by the label's caption. A platform without a screen reader's interface
  // ignores it.
  virtual void SetFocusControl(Control& control) { static_cast<void>(control); }
};

// The player tabbing into an edit, or a form showing with the focus on it, selects its text.
class Edit : public Control {
 public:
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
};

// An item of the main menu: a drop-down on the menu bar, a command, or a separator. No item is
// grouped with others: a check mark changes only through SetChecked.
class MenuItem {
 public:
  virtual ~MenuItem() = default;
  // A separator's caption is "-", as a form designer writes it.
  virtual std::string Caption() const = 0;
  // The mark the item shows; none once its form's window has gone, and the menu with it.
  virtual bool Checked() const = 0;
  virtual void SetChecked(bool checked) = 0;
  // Add a command, or a separator, at the end of this drop-down. Only a drop-down holds items:
  // on a command or a separator both throw std::logic_error, and nothing is added.
  virtual MenuItem& Add(const std::string& caption) = 0;
  virtual MenuItem& AddSeparator() = 0;
  std::function<void()> onClick;
};

// A top-level window.
//
// Its life: a form is created hidden. The form that Application::Run shows is the main form:
// closing it (Close, or the close box in its title bar) ends Run and destroys its window at once.
// Closing any other form hides it, and ends its modal showing if it has one. onDestroy is raised
// exactly once, when the window goes: at the main form's close, or when the Form object is
// destroyed, whichever comes first. After it the form draws nothing and raises no other event.
// Destroying a form destroys the forms it owns first.
//
// An exception that escapes one of its event handlers, or one of its controls' or menu items',
// is shown by Application::ShowException, and the program goes on with the next event.
class Form {
 public:
  virtual ~Form() = default;

  virtual std::string Caption() const = 0;
  // The outer size in the classic metrics (ClassicFrame), whatever frame the platform draws. The
  // platform may refuse a size; read it back for the size the window really has.
  virtual std::int32_t Width() const = 0;
  virtual std::int32_t Height() const = 0;
  // Both at once: given the width and the height as two requests, a window manager can leave the
  // window with the new width and the old height (Wine under openbox does, now and then). A size
  // whose drawing surface the heap refuses throws std::bad_alloc, the window's size unchanged.
  virtual void SetSize(std::int32_t width, std::int32_t height) = 0;
  virtual std::int32_t ClientWidth() const = 0;
  virtual std::int32_t ClientHeight() const = 0;
  // The window's screen position: the top-left corner of its frame.
  virtual std::int32_t Left() const = 0;
  virtual std::int32_t Top() const = 0;
  virtual void SetPosition(std::int32_t left, std::int32_t top) = 0;
  // Where the window may lie: the work area of the screen it is on, as the positions and the
  // classic outer sizes of windows that fit in it with the platform's real frame.
  virtual Rect WorkArea() const = 0;

  // Invalidates the whole window and runs its paint event before returning.
  virtual void Repaint() = 0;
  // The window's drawing surface, usable inside and outside the paint event. What is drawn
  // outside it goes to the screen when the canvas is flushed, in one update of the window: at
  // once, or, where the window was updated less than a frame of the screen before, with the
  // screen's next frame, and in any case before the program next takes an event.
  virtual sotomin::Canvas& Canvas() = 0;

  virtual void Close() = 0;
  // The window has gone (see its life above); whatever showed in it went with it.
  virtual bool WindowGone() const = 0;
  // Shows the form modally, the owner disabled, with the focus on its first control, and returns
  // when it is closed.
  virtual void ShowModal() = 0;

  virtual Button& AddButton(const ButtonDesign& design) = 0;
  virtual Panel& AddPanel(const PanelDesign& design) = 0;
  virtual Label& AddLabel(const LabelDesign& design) = 0;
  virtual Edit& AddEdit(const EditDesign& design) = 0;
  // Adds a drop-down to the form's menu bar. The client size stays as it was: the window grows.
  virtual MenuItem& AddMenu(const std::string& caption) = 0;
  // What a screen reader tells of the canvas's drawing: a graphic of the name and the
  // description, which the program keeps up to date. No visible text changes.
  virtual void DescribeCanvas(const std::string& name, const std::string& description) = 0;

  std::function<void(sotomin::Canvas&)> onPaint;
  // Client coordinates; a release while the button is held outside the window arrives too.
  std::function<void(MouseButton, std::int32_t x, std::int32_t y)> onMouseDown;
  std::function<void(MouseButton, std::int32_t x, std::int32_t y)> onMouseUp;
  std::function<void()> onDestroy;
};

enum class MessageIcon : std::uint8_t { None, Error, Information };

// A message box has one button, OK.
struct MessageStyle {
  MessageIcon icon = MessageIcon::None;
  // Every window of the program takes no input while the box is up. Without it no window is
  // disabled: the box has no owner.
  bool taskModal = false;

  friend bool operator==(const MessageStyle&, const MessageStyle&) = default;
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
  // A message box with no owner window; returns when the player has closed it. The windows keep
  // repainting meanwhile.
  virtual void MessageBox(const std::string& text, const std::string& caption,
                          MessageStyle style) = 0;
  // The display of an exception that escaped start-up or an event handler: its message in a
  // task-modal error box, captioned with the application's title.
  virtual void ShowException(const std::string& message) = 0;
};

}  // namespace sotomin::ui
