#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/widgets.h"

// What the widget-layer contract needs of a backend beyond widgets.h: the player's hands and
// eyes. Each backend's test supplies one; the contract's cases use only it and widgets.h.
namespace sotomin::ui::contract {

class WidgetDriver {
 public:
  virtual ~WidgetDriver() = default;

  virtual Application& App() = 0;
  // Puts a form on the screen, as Run does with the main form, and returns once it is shown.
  virtual void Show(Form& form) = 0;
  // Runs the task from the event loop once it next takes events (inside Run, ShowModal or a
  // message box).
  virtual void Post(std::function<void()> task) = 0;
  // For the next message box or modal form that opens: runs `whileOpen` while it is up, inside
  // its modal loop, then closes it as the Enter key would.
  virtual void WhenModalOpens(std::function<void()> whileOpen) = 0;

  // The player's mouse at a client point of the form; the point may lie outside the client area.
  virtual void Press(Form& form, MouseButton button, std::int32_t x, std::int32_t y) = 0;
  virtual void Release(Form& form, MouseButton button, std::int32_t x, std::int32_t y) = 0;
  // The player's click on a button and choice of a menu command.
  virtual void Click(Button& button) = 0;
  virtual void Choose(MenuItem& item) = 0;
  // The player's close box in the form's title bar.
  virtual void CloseBox(Form& form) = 0;
  // A request to close the form from outside the program, which a disabled window takes too: the
  // end of the session, a tool that closes windows. False where the platform has none.
  virtual bool RequestClose(Form& form) = 0;

  // The colour of a client pixel as the screen shows it by its next frame.
  virtual TColor Pixel(Form& form, std::int32_t x, std::int32_t y) = 0;
};

// Defined once per backend, by the test that runs the contract on it.
std::unique_ptr<WidgetDriver> MakeWidgetDriver();

}  // namespace sotomin::ui::contract
