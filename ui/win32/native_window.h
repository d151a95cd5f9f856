#pragma once

#include "ui/widgets.h"
#include "ui/win32/windows_api.h"

namespace sotomin::ui::win32 {

// What is behind a form or a control: its window.
class NativeWindow {
 public:
  virtual ~NativeWindow() = default;
  virtual HWND Window() const = 0;
};

// The bounds of a child window in its parent's client coordinates.
Rect ChildBounds(HWND child);
void MoveChild(HWND child, Rect bounds);

// A control that is one child window of the form.
template <typename Base>
class ChildWindow : public Base, public NativeWindow {
 public:
  HWND Window() const override { return window_; }
  Rect Bounds() const override { return ChildBounds(window_); }
  void SetBounds(Rect bounds) override { MoveChild(window_, bounds); }

 protected:
  HWND window_ = nullptr;
};

}  // namespace sotomin::ui::win32
