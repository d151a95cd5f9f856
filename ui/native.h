#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/widgets.h"

// What a backend implements beneath the form core (ui/form_core.h): native windows of a client
// size with their controls, menu bar and canvas, message boxes and nested event loops. The core
// keeps what every platform shares, the forms' life, their modal state, the classic sizes and the
// exception policy, and checks each call before a backend sees it; a backend does the native work
// alone and reports what the player does.
namespace sotomin::ui::native {

// What a native window reports to the core, which decides what of it reaches the program.
class WindowEvents {
 public:
  // The window's paint, drawn through the canvas given.
  virtual void Paint(sotomin::Canvas& canvas) = 0;
  // In client coordinates; a release while the button is held outside the window comes too.
  virtual void MouseDown(MouseButton button, std::int32_t x, std::int32_t y) = 0;
  virtual void MouseUp(MouseButton button, std::int32_t x, std::int32_t y) = 0;
  // A button of the window pressed, and a command of its menu chosen: the one AddCommand was
  // given.
  virtual void Click(Button& button) = 0;
  virtual void Choose(ui::MenuItem& item) = 0;
  // The close box, or a request to close from outside the program.
  virtual void CloseRequest() = 0;
  // The platform destroyed the window without being asked to.
  virtual void Destroyed() = 0;

 protected:
  ~WindowEvents() = default;
};

// An item of a native window's menu bar: a drop-down, a command or a separator. The window owns
// its items.
class MenuItem {
 public:
  virtual ~MenuItem() = default;
  virtual void SetChecked(bool checked) = 0;
  // Asked of a drop-down alone: a command, whose choice is reported as `item`'s, or a separator
  // at the end of the drop-down.
  virtual MenuItem& AddCommand(const std::string& caption, ui::MenuItem& item) = 0;
  virtual MenuItem& AddSeparator() = 0;
};

// A top-level window of the platform. Its sizes are the client area's: the frame and the menu bar
// the platform draws come around it.
class Window {
 public:
  // How the core shows a window: as the main form (Application::Run) or modally (ShowModal).
  enum class Showing : std::uint8_t { Main, Modal };

  virtual ~Window() = default;

  // The native window goes; the object stays as long as its form, and the core asks nothing
  // more of it.
  virtual void Destroy() = 0;

  virtual Size ClientSize() const = 0;
  // The platform may limit the size: ClientSize reads back the one the window really has.
  virtual void SetClientSize(Size client) = 0;
  // The top-left corner of the frame on the screen.
  virtual Point Position() const = 0;
  virtual void SetPosition(Point position) = 0;
  // The work area of the screen the window is on, as the positions and the classic outer sizes
  // (ClassicFrame) of the windows of this one's frame and menu bar that fit in it.
  virtual Rect WorkArea() const = 0;

  // With the focus on the window's first control. A modal showing ends with Hide, which comes
  // once the owner takes input again.
  virtual void Show(Showing showing) = 0;
  virtual void Hide() = 0;
  // Whether the window takes the player's input. A platform that keeps the input from the owner
  // of a modal window, and from every window while a task-modal box is up, by itself may leave
  // this to them; the core drops such input all the same.
  virtual void SetEnabled(bool enabled) = 0;

  // Invalidates the whole client area and paints it (WindowEvents::Paint) before returning; a
  // hidden window is not painted.
  virtual void Repaint() = 0;
  // Draws on the client area inside the paint and outside it: what is drawn outside it goes to
  // the screen when the canvas is flushed.
  virtual sotomin::Canvas& Canvas() = 0;

  // Controls in the client area, in tab order of their making; the core keeps them as long as
  // the window.
  virtual std::unique_ptr<Button> AddButton(const ButtonDesign& design) = 0;
  virtual std::unique_ptr<Panel> AddPanel(const PanelDesign& design) = 0;
  virtual std::unique_ptr<Label> AddLabel(const LabelDesign& design) = 0;
  virtual std::unique_ptr<Edit> AddEdit(const EditDesign& design) = 0;
  // A drop-down at the end of the menu bar, whose choice, where the platform has one, is reported
  // as `item`'s. The client area keeps its size: the window grows.
  virtual MenuItem& AddMenu(const std::string& caption, ui::MenuItem& item) = 0;
  // The canvas's drawing told to a screen reader as a graphic; a platform without a screen
  // reader's interface ignores it.
  virtual void DescribeCanvas(const std::string& name, const std::string& description) {
    static_cast<void>(name);
    static_cast<void>(description);
  }
};

// A nested event loop: Run dispatches the platform's events until Quit is called, from one of
// them, or the platform's session ends.
class Loop {
 public:
  virtual ~Loop() = default;
  virtual void Run() = 0;
  virtual void Quit() = 0;
};

// The platform itself.
class Platform {
 public:
  // What the platform needs before its first window (Application::Initialize).
  virtual void Start() = 0;
  // The application's title, where the platform shows one of its own (a page's title).
  virtual void ShowTitle(const std::string& title) = 0;
  // Null when the window cannot be made. An owner's window owns the new one: the platform keeps
  // it above the owner.
  virtual std::unique_ptr<Window> NewWindow(const FormDesign& design, Window* owner,
                                            WindowEvents& events) = 0;
  // The loop in which the window, shown so, waits for its close.
  virtual std::unique_ptr<Loop> NewLoop(Window& window, Window::Showing showing) = 0;
  // A box with no owner window; returns when the player has closed it, the windows repainting
  // meanwhile. The core has disabled every window for a task-modal one.
  virtual void ShowMessageBox(const std::string& text, const std::string& caption,
                              MessageStyle style) = 0;

 protected:
  ~Platform() = default;
};

// A work area given as the positions and the client sizes of the windows that fit in it with the
// platform's real frame and menu bar, in the classic metrics (Window::WorkArea): a real frame
// larger than the classic one takes that much more of the area.
Rect ClassicWorkArea(Rect clientArea, bool hasMenuBar);

}  // namespace sotomin::ui::native
