#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ui/native.h"
#include "ui/widgets.h"
#include "ui/win32/command_table.h"
#include "ui/win32/control_layout.h"
#include "ui/win32/dpi.h"
#include "ui/win32/gdi_object.h"
#include "ui/win32/icon.h"
#include "ui/win32/native_window.h"
#include "ui/win32/win32_canvas.h"
#include "ui/win32/win32_menu.h"
#include "ui/win32/windows_api.h"

namespace sotomin::ui::win32 {

// A top-level window built from a form design, its messages reported to the form core.
//
// The core's sizes, positions and pointer are in client pixels, the classic ones; the window has
// the device pixels of its monitor's resolution, its scale's ratio of them to the client pixel (1
// at 96 pixels per inch): its client area, its controls and its fonts are the design's times the
// ratio, and the system draws its frame, menu bar and boxes at that resolution. A window moved to a
// monitor of another resolution, or whose monitor changes it, takes the system's new rectangle and
// lays itself out again at it.
class Win32Form final : public native::Window, public OwnClassWindow {
 public:
  // Null when the window cannot be created. The owner's window owns this form's window.
  static std::unique_ptr<Win32Form> Create(const FormDesign& design, const Win32Form* owner,
                                           native::WindowEvents& events);
  // Destroys the window, if it is still there.
  ~Win32Form() override;
  // The window's handle; native::Window, the base's name, is the interface's.
  using NativeWindow::Window;

  void Destroy() override;
  Size ClientSize() const override;
  // Sizes the window around the client area with its real frame and menu bar.
  void SetClientSize(Size client) override { SetClientSize(client, 0); }
  Point Position() const override;
  void SetPosition(Point position) override;
  // The real frame and menu bar may be larger than the classic ones: they take that much more of
  // the work area.
  Rect WorkArea() const override;
  void Show(Showing showing) override;
  void Hide() override;
  void SetEnabled(bool enabled) override { EnableWindow(window_, enabled ? TRUE : FALSE); }
  void Repaint() override;
  sotomin::Canvas& Canvas() override { return canvas_; }
  std::unique_ptr<Button> AddButton(const ButtonDesign& design) override;
  std::unique_ptr<Panel> AddPanel(const PanelDesign& design) override;
  std::unique_ptr<Label> AddLabel(const LabelDesign& design) override;
  std::unique_ptr<Edit> AddEdit(const EditDesign& design) override;
  native::MenuItem& AddMenu(const std::string& caption, ui::MenuItem& item) override;

 private:
  Win32Form(const FormDesign& design, UINT dpi, native::WindowEvents& events);

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT ButtonForEnter() const;
  void OnPaint();
  // Fits the canvas's buffer to the client area the window now has.
  void OnSize(WPARAM kind);
  void OnButtonDown(MouseButton button, LPARAM position);
  void OnButtonUp(MouseButton button, WPARAM buttonsHeld, LPARAM position);
  bool RestoreFocus(WPARAM activation);
  // The client pixel of a device one in the client area.
  Point ClientPoint(LPARAM position) const;
  // The fonts and the controls at the resolution.
  void UseDpi(UINT dpi);
  void OnDpiChanged(UINT dpi, const RECT& suggested);
  // What the window's frame and menu bar add to its client area at the resolution.
  SIZE FrameExtentAt(UINT dpi) const;
  void SetIcons();
  // The work area of the window's monitor, in device pixels.
  RECT WorkRect() const;
  // Shows the window where it stands, with the keyboard focus in its first control.
  void ShowWithFocus();
  bool HasMenuBar() const { return menuBar_ != nullptr; }
  bool HasMaximizeBox() const {
    return (GetWindowLongPtrW(window_, GWL_STYLE) & WS_MAXIMIZEBOX) != 0;
  }
  // `flags` are more of SetWindowPos's.
  void SetClientSize(Size client, UINT flags);
  void SetExStyle(DWORD exStyle);
  HFONT Font() const { return static_cast<HFONT>(font_.get()); }

  native::WindowEvents& events_;
  FontDesign fontDesign_;
  DeviceScale scale_;
  // The design's font at the window's resolution, for the controls; at the classic one, for the
  // canvas, which measures in client pixels.
  GdiObject font_;
  GdiObject classicFont_;
  ControlLayout layout_;
  Win32Canvas canvas_;
  // The design's icon file, whose images at the resolution the title bar shows.
  std::vector<std::uint8_t> iconFile_;
  OwnedIcon bigIcon_;
  OwnedIcon smallIcon_;
  CommandTable commands_;
  int defaultButtonId_ = 0;
  HMENU menuBar_ = nullptr;
  std::vector<std::unique_ptr<Win32MenuItem>> menus_;
  // The frame's extended style before a modal showing gave it a dialog's; none when not modal.
  std::optional<DWORD> exStyleBeforeModal_;
  HWND focusWhenInactive_ = nullptr;
  bool destroying_ = false;
};

}  // namespace sotomin::ui::win32
