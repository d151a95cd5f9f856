#include "ui/win32/win32_application.h"

#include "ui/win32/message_loop.h"
#include "ui/win32/startup_trace.h"
#include "ui/win32/text.h"
#include "ui/win32/win32_form.h"
#include "ui/win32/windows_api.h"

namespace sotomin::ui {

std::uint32_t win32::MessageBoxFlags(MessageStyle style) {
  UINT flags = MB_OK;  // a box has the OK button alone
  switch (style.icon) {
    case MessageIcon::None:
      break;
    case MessageIcon::Error:
      flags |= MB_ICONERROR;
      break;
    case MessageIcon::Information:
      flags |= MB_ICONINFORMATION;
      break;
  }
  if (style.taskModal) {
    flags |= MB_TASKMODAL;
  }
  return flags;
}

namespace {

using win32::Win32Form;

class Win32Application final : public Application {
 public:
  void Initialize() override {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_WIN95_CLASSES;  // the tooltips among them
    InitCommonControlsEx(&controls);
    win32::TraceStartup("common controls initialised");
  }

  void SetTitle(const std::string& title) override { title_ = title; }
  std::string Title() const override { return title_; }

  std::unique_ptr<Form> CreateForm(const FormDesign& design, Form* owner) override {
    return Win32Form::Create(*this, design, dynamic_cast<const Win32Form*>(owner));
  }

  void Run(Form& mainForm) override {
    auto& form = dynamic_cast<Win32Form&>(mainForm);
    form.BecomeMainForm();
    if (form.Window() == nullptr) {
      return;
    }
    win32::TraceStartup("message loop entered");
    form.Show();
    win32::TraceStartup("main form shown");
    while (form.Window() != nullptr && win32::DispatchNextMessage()) {
    }
  }

  void MessageBox(const std::string& text, const std::string& caption,
                  MessageStyle style) override {
    MessageBoxW(nullptr, win32::Widen(text).c_str(), win32::Widen(caption).c_str(),
                win32::MessageBoxFlags(style));
  }

  void ShowException(const std::string& message) override {
    // Task-modal, so that no form takes input while the error is on the screen: the handler
    // that failed may have left its work half done.
    MessageBox(message, title_, {.icon = MessageIcon::Error, .taskModal = true});
  }

 private:
  std::string title_;
};

}  // namespace

std::unique_ptr<Application> CreateWin32Application() {
  return std::make_unique<Win32Application>();
}

}  // namespace sotomin::ui
