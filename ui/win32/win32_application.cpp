#include "ui/win32/win32_application.h"

#include "ui/form_core.h"
#include "ui/native.h"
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

// The thread's messages until the window's close.
class Win32Loop final : public native::Loop {
 public:
  void Run() override {
    while (!quit_ && win32::DispatchNextMessage()) {
    }
  }

  // Wakes the loop should it be waiting: a close that Wine sends from inside GetMessage, as the
  // X window manager asks for it, posts nothing.
  void Quit() override {
    quit_ = true;
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
  }

 private:
  bool quit_ = false;
};

class Win32Application final : private native::Platform, public CoreApplication {
 public:
  Win32Application() : CoreApplication(static_cast<native::Platform&>(*this)) {}

 private:
  void Start() override {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_WIN95_CLASSES;  // the tooltips among them
    InitCommonControlsEx(&controls);
    win32::TraceStartup("common controls initialised");
  }

  void ShowTitle(const std::string&) override {}

  std::unique_ptr<native::Window> NewWindow(const FormDesign& design, native::Window* owner,
                                            native::WindowEvents& events) override {
    return Win32Form::Create(design, static_cast<const Win32Form*>(owner), events);
  }

  std::unique_ptr<native::Loop> NewLoop(native::Window&, native::Window::Showing) override {
    return std::make_unique<Win32Loop>();
  }

  void ShowMessageBox(const std::string& text, const std::string& caption,
                      MessageStyle style) override {
    MessageBoxW(nullptr, win32::Widen(text).c_str(), win32::Widen(caption).c_str(),
                win32::MessageBoxFlags(style));
  }
};

}  // namespace

std::unique_ptr<Application> CreateWin32Application() {
  return std::make_unique<Win32Application>();
}

}  // namespace sotomin::ui
