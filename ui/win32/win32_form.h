#pragma once

#include <memory>
#include <vector>

#include "ui/widgets.h"
#include "ui/win32/command_table.h"
#include "ui/win32/gdi_object.h"
#include "ui/win32/icon.h"
#include "ui/win32/native_window.h"
#include "ui/win32/win32_canvas.h"
#include "ui/win32/win32_menu.h"
#include "ui/win32/windows_api.h"

namespace sotomin::ui::win32 {

// A top-level window built from a form design; its life is the one widgets.h gives a Form.
class Win32Form final : public Form, public OwnClassWindow {
 public:
  // Null when the window cannot be created. The owner's window owns this form's window.
  static std::unique_ptr<Win32Form> Create(Application& application, const FormDesign& design,
                                           const Win32Form* owner);
  // Destroys the window, if it is still there: the forms it owns first, then its destroy event.
  ~Win32Form() override;

  // From now on closing the form destroys its window: Application::Run's form.
  void BecomeMainForm() { isMainForm_ = true; }
  // Shows the window where it stands, with the keyboard focus in its first control.
  void Show();

  std::string Caption() const override;
  std::int32_t Width() const override { return ClassicOuterSize().width; }
  std::int32_t Height() const override { return ClassicOuterSize().height; }
  void SetSize(std::int32_t width, std::int32_t height) override;
  std::int32_t ClientWidth() const override { return ClientSize().width; }
  std::int32_t ClientHeight() const override { return ClientSize().height; }
  std::int32_t Left() const override { return ScreenRect().left; }
  std::int32_t Top() const override { return ScreenRect().top; }
  void SetPosition(std::int32_t left, std::int32_t top) override;
  Rect WorkArea() const override;
  void Repaint() override;
  sotomin::Canvas& Canvas() override { return canvas_; }
  void Close() override;
  void ShowModal() override;
  Button& AddButton(const ButtonDesign& design) override;
  Panel& AddPanel(const PanelDesign& design) override;
  Label& AddLabel(const LabelDesign& design) override;
  Edit& AddEdit(const EditDesign& design) override;
  MenuItem& AddMenu(const std::string& caption) override;

 private:
  Win32Form(Application& application, const FontDesign& font);

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  void OnPaint();
  void OnButtonDown(MouseButton button, LPARAM position);
  void OnButtonUp(MouseButton button, WPARAM buttonsHeld, LPARAM position);
  bool RestoreFocus(WPARAM activation);
  void SetIcons(const IconImages& icon);
  bool HasMenuBar() const { return menuBar_ != nullptr; }
  Size ClientSize() const;
  Size ClassicOuterSize() const;
  RECT ScreenRect() const;
  // Sizes the window around the client area with its real frame and menu bar; `flags` are more
  // of SetWindowPos's.
  void SetClientSize(Size client, UINT flags = 0);
  void SetExStyle(DWORD exStyle);
  HFONT Font() const { return static_cast<HFONT>(font_.get()); }

  Application& application_;
  bool isMainForm_ = false;
  GdiObject font_;
  Win32Canvas canvas_;
  OwnedIcon bigIcon_;
  OwnedIcon smallIcon_;
  CommandTable commands_;
  std::vector<std::unique_ptr<Control>> controls_;
  int defaultButtonId_ = 0;
  HMENU menuBar_ = nullptr;
  std::vector<std::unique_ptr<Win32MenuItem>> menus_;
  bool showingModal_ = false;
  HWND focusWhenInactive_ = nullptr;
};

}  // namespace sotomin::ui::win32
