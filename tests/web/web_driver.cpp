#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "tests/contract/widget_driver.h"
#include "ui/web/web_application.h"
#include "ui/web/web_form.h"

// The web backend's hands and eyes for the widget contract, in driver.js: events go to the page
// where a player's would land, and the program takes them from the page's queue as it would.
extern "C" {
// press is 1 for down and 0 for up; button takes the numbers of PageButtonOf.
void driver_pointer(std::int32_t form, std::int32_t press, std::int32_t button, std::int32_t x,
                    std::int32_t y);
void driver_click_control(std::int32_t control);
void driver_choose(std::int32_t item);
void driver_close_box(std::int32_t form);
void driver_when_modal_opens(std::int32_t task);
void driver_press_enter();
std::int32_t driver_pixel(std::int32_t form, std::int32_t x, std::int32_t y);
}

namespace sotomin::ui::web {

// A form that the test shows by itself, where a program's loop shows its main form.
struct WebFormTestAccess {
  static void Show(WebForm& form) { form.ShowOnPage(false); }
};

}  // namespace sotomin::ui::web

namespace sotomin::ui::contract {
namespace {

using web::WebApplication;
using web::WebButton;

// The numbering of the DOM's MouseEvent.button, where the middle button comes before the right
// one.
std::int32_t PageButtonOf(MouseButton button) {
  switch (button) {
    case MouseButton::Middle:
      return 1;
    case MouseButton::Right:
      return 2;
    default:
      return 0;
  }
}

class WebDriver final : public WidgetDriver {
 public:
  Application& App() override { return application_; }

  void Show(Form& form) override { web::WebFormTestAccess::Show(web::WebFormOf(form)); }

  void Post(std::function<void()> task) override { application_.Post(std::move(task)); }

  void WhenModalOpens(std::function<void()> whileOpen) override {
    // The page gets only the task's number, so the callable is kept on the program's side. Call
    // this before opening the modal; Enter is pressed after whileOpen has returned, so its checks
    // run first.
    driver_when_modal_opens(application_.AddTask([whileOpen = std::move(whileOpen)] {
      whileOpen();
      driver_press_enter();
    }));
  }

  void Press(Form& form, MouseButton button, std::int32_t x, std::int32_t y) override {
    driver_pointer(web::WebFormOf(form).Id(), 1, PageButtonOf(button), x, y);
    application_.DispatchPending();
  }

  void Release(Form& form, MouseButton button, std::int32_t x, std::int32_t y) override {
    driver_pointer(web::WebFormOf(form).Id(), 0, PageButtonOf(button), x, y);
    application_.DispatchPending();
  }

  void Click(Button& button) override {
    driver_click_control(dynamic_cast<WebButton&>(button).Id());
    application_.DispatchPending();
  }

  void Choose(MenuItem& item) override {
    driver_choose(web::WebMenuItemOf(item).Id());
    application_.DispatchPending();
  }

  void CloseBox(Form& form) override {
    driver_close_box(web::WebFormOf(form).Id());
    application_.DispatchPending();
  }
  // The page's windows are its own elements: nothing outside it closes one.
  bool RequestClose(Form&) override { return false; }

  TColor Pixel(Form& form, std::int32_t x, std::int32_t y) override {
    return static_cast<TColor>(driver_pixel(web::WebFormOf(form).Id(), x, y));
  }

 private:
  WebApplication application_;
};

}  // namespace

std::unique_ptr<WidgetDriver> MakeWidgetDriver() {
  return std::make_unique<WebDriver>();
}

}  // namespace sotomin::ui::contract
