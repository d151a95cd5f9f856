#include "ui/win32/win32_application.h"

#include "ui/win32/message_loop.h"
#include "ui/win32/text.h"
#include "ui/win32/win32_form.h"
#include "ui/win32/windows_api.h"

namespace sotomin::ui {
namespace {

using win32::Win32Form;

class Win32Application final : public Application {
 public:
  void Initialize() override {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_WIN95_CLASSES;  // the tooltips among them
    InitCommonControlsEx(&controls);
  }

  void SetTitle(const std::string& title) override { title_ = title; }
  std::string Title() const override { return title_; }

  std::unique_ptr<Form> CreateForm(const FormDesign& design, Form* owner) override {
    // As in a form designer's application, the first form created is the main form.
    auto form =
        Win32Form::Create(*this, design, dynamic_cast<const Win32Form*>(owner), !mainFormCreated_);
    if (form != nullptr) {
      mainFormCreated_ = true;
    }
    return form;
  }

  void Run(Form& mainForm) override {
    auto& form = dynamic_cast<Win32Form&>(mainForm);
    if (form.Window() == nullptr) {
      return;
    }
    form.Show();
    while (form.Window() != nullptr && win32::DispatchNextMessage()) {
    }
  }

  std::int32_t MessageBox(const std::string& text, const std::string& caption,
                          std::uint32_t flags) override {
    return MessageBoxW(nullptr, win32::Widen(text).c_str(), win32::Widen(caption).c_str(), flags);
  }

  void ShowException(const std::string& message) override {
    // Task-modal, so that no form takes input while the error is on the screen: the handler
    // that failed may have left its work half done.
    MessageBox(message, title_, MB_OK | MB_ICONERROR | MB_TASKMODAL);
  }

 private:
  std::string title_;
  bool mainFormCreated_ = false;
};

}  // namespace

std::unique_ptr<Application> CreateWin32Application() {
  return std::make_unique<Win32Application>();
}

}  // namespace sotomin::ui
