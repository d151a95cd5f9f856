#pragma once

#include "ui/win32/windows_api.h"

namespace sotomin::ui::win32 {

// What is behind a form or a control: its window, null once the window is gone.
class NativeWindow {
 public:
  virtual ~NativeWindow() = default;
  HWND Window() const { return window_; }

 protected:
  HWND window_ = nullptr;
};

// The window classes of this backend: the forms' and the panels'.
enum class OwnClass { Form, Panel };
inline constexpr wchar_t FormClassName[] = L"SotominForm";
inline constexpr wchar_t PanelClassName[] = L"SotominPanel";

// The name to create a window of the class with, the class registered at its first use; null
// when the system refused the class.
const wchar_t* RegisteredClassName(OwnClass kind);
bool IsFormWindow(HWND window);

// A window of one of this backend's classes, whose messages go to the object behind it. The
// object is given to CreateWindowExW as its creation parameter (CreateParam), and the window's
// procedure finds it again at every message and calls HandleMessage.
class OwnClassWindow : public NativeWindow {
 public:
  OwnClassWindow() = default;
  OwnClassWindow(const OwnClassWindow&) = delete;
  OwnClassWindow& operator=(const OwnClassWindow&) = delete;

 protected:
  // The object's class destroys the window in its own destructor, where its handler still runs;
  // this one only lets go of a window that is left.
  ~OwnClassWindow() override;

  void* CreateParam() { return this; }
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  friend LRESULT CALLBACK OwnClassProcedure(HWND, UINT, WPARAM, LPARAM);
};

}  // namespace sotomin::ui::win32
