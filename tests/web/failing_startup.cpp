#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/startup.h"
#include "ui/web/web_application.h"

// The game's start-up on the web backend, with an event loop whose first event throws outside any
// handler of the program, which would show it and go on: the exception escapes into start-up,
// which shows it and ends the program.
namespace {

using sotomin::ui::Application;

class FailingApplication final : public Application {
 public:
  void Initialize() override { page_.Initialize(); }
  void SetTitle(const std::string& title) override { page_.SetTitle(title); }
  std::string Title() const override { return page_.Title(); }
  std::unique_ptr<sotomin::ui::Form> CreateForm(const sotomin::ui::FormDesign& design,
                                                sotomin::ui::Form* owner) override {
    return page_.CreateForm(design, owner);
  }
  void Run(sotomin::ui::Form& mainForm) override {
    page_.Post([] { throw std::runtime_error("Сбой в обработчике."); });
    page_.Run(mainForm);
  }
  void MessageBox(const std::string& text, const std::string& caption,
                  sotomin::ui::MessageStyle style) override {
    page_.MessageBox(text, caption, style);
  }
  void ShowException(const std::string& message) override { page_.ShowException(message); }

 private:
  sotomin::ui::web::WebApplication page_;
};

}  // namespace

int main() {
  FailingApplication application;
  const int exitCode = sotomin::RunProgram(application);
  sotomin::ui::web::ShowProgramEnded(exitCode);
  return exitCode;
}
