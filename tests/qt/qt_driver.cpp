#include <QObject>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <utility>

#include "tests/contract/widget_driver.h"
#include "tests/qt/qt_support.h"
#include "ui/qt/qt_application.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/qt_form.h"
#include "ui/qt/qt_menu.h"

// The contract's hands and eyes on Qt: input goes in as the window system's events for a window
// (QTest's QWindow overloads), so that Qt's modal blocking and its implicit mouse grab apply as
// they do to the player's; pixels are read from what the window has put on the screen.
namespace sotomin::ui::contract {
namespace {

using qt::QtButton;
using qt::QtForm;
using qt::QtMenuItem;

class QtDriver final : public WidgetDriver {
 public:
  Application& App() override { return *application_; }

  void Show(Form& form) override { qt::testing::ShowAndWait(dynamic_cast<QtForm&>(form)); }

  void Post(std::function<void()> task) override {
    QTimer::singleShot(0, &context_, std::move(task));
  }

  void WhenModalOpens(std::function<void()> whileOpen) override {
    qt::testing::WhenModalOpens(context_,
                                [whileOpen = std::move(whileOpen)](QWidget&) { whileOpen(); });
  }

  void Press(Form& form, MouseButton button, std::int32_t x, std::int32_t y) override {
    qt::testing::MouseOnClient(dynamic_cast<QtForm&>(form), QEvent::MouseButtonPress, button, x, y);
  }

  void Release(Form& form, MouseButton button, std::int32_t x, std::int32_t y) override {
    qt::testing::MouseOnClient(dynamic_cast<QtForm&>(form), QEvent::MouseButtonRelease, button, x,
                               y);
  }

  void Click(Button& button) override {
    qt::testing::ClickWidget(dynamic_cast<QtButton&>(button).Widget());
  }

  void Choose(MenuItem& item) override { qt::testing::Choose(dynamic_cast<QtMenuItem&>(item)); }

  void CloseBox(Form& form) override {
    dynamic_cast<QtForm&>(form).Window().windowHandle()->close();
  }
  // The window system's close request, which a window blocked by a modal box takes too.
  bool RequestClose(Form& form) override {
    dynamic_cast<QtForm&>(form).Window().windowHandle()->close();
    return true;
  }

  TColor Pixel(Form& form, std::int32_t x, std::int32_t y) override {
    return qt::testing::ScreenPixel(dynamic_cast<QtForm&>(form), x, y);
  }

 private:
  std::unique_ptr<Application> application_ = CreateQtApplication();
  QObject context_;  // ends the driver's pending tasks with it
};

}  // namespace

std::unique_ptr<WidgetDriver> MakeWidgetDriver() {
  return std::make_unique<QtDriver>();
}

}  // namespace sotomin::ui::contract
