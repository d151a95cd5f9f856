#pragma once

#include <cstdint>
#include <vector>

#include "ui/widgets.h"
#include "ui/win32/dpi.h"
#include "ui/win32/native_window.h"
#include "ui/win32/windows_api.h"

namespace sotomin::ui::win32 {

// Where a form's controls stand, in client pixels, and their font: each is put on the device's
// pixels of the form's resolution as it is made and moved, and again, in the form's font at the
// new resolution, when that changes.
class ControlLayout {
 public:
  // The window and the scale are the form's, and outlive the layout.
  ControlLayout(const NativeWindow& form, const DeviceScale& scale, HFONT font)
      : form_(form), scale_(scale), font_(font) {}
  ControlLayout(const ControlLayout&) = delete;
  ControlLayout& operator=(const ControlLayout&) = delete;

  HWND Form() const { return form_.Window(); }
  const DeviceScale& Scale() const { return scale_; }
  HFONT Font() const { return font_; }

  // How a control takes its place: at the device pixels of its bounds, or at least as large as
  // its text in its font (a label: the face at a height the ratio times the design's may be wider
  // than the ratio times its text).
  enum class Fit : std::uint8_t { Bounds, Text };

  // A control made at the device pixels of its bounds.
  void Add(HWND control, Rect bounds, Fit fit);
  Rect BoundsOf(HWND control) const;
  void Move(HWND control, Rect bounds);
  void Forget(HWND control);
  // Every control in the font, made for the scale, which has changed, and at its bounds on it.
  void Rescale(HFONT font);

 private:
  struct Place {
    HWND control;
    Rect bounds;
    Fit fit;
  };

  // The place of the control in the places, null when it has none.
  template <typename Places>
  static auto* Find(Places& places, HWND control);
  void PutOnDevice(const Place& place) const;

  const NativeWindow& form_;
  const DeviceScale& scale_;
  HFONT font_;
  std::vector<Place> places_;
};

// A control that is one child window of the form, placed by the form's layout.
template <typename Base, typename Native = NativeWindow>
class ChildWindow : public Base, public Native {
 public:
  explicit ChildWindow(ControlLayout& layout) : layout_(layout) {}
  ~ChildWindow() override { layout_.Forget(this->window_); }
  ChildWindow(const ChildWindow&) = delete;
  ChildWindow& operator=(const ChildWindow&) = delete;

  Rect Bounds() const override { return layout_.BoundsOf(this->window_); }
  void SetBounds(Rect bounds) override { layout_.Move(this->window_, bounds); }

 private:
  ControlLayout& layout_;
};

}  // namespace sotomin::ui::win32
