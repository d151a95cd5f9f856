#pragma once

#include <memory>
#include <vector>

#include "ui/widgets.h"
#include "ui/win32/command_table.h"
#include "ui/win32/gdi_object.h"
#include "ui/win32/native_window.h"
#include "ui/win32/win32_canvas.h"
#include "ui/win32/win32_menu.h"
#include "ui/win32/windows_api.h"

namespace sotomin::ui::win32 {

// A top-level window built from a form design. The application's main form is destroyed when
// it is closed; any other form is hidden, and a form shown modally ends its modal showing.
class Win32Form final : public Form, public NativeWindow {
 public:
  // Null when the window cannot be created. The owner's window owns this form's window.
  static std::unique_ptr<Win32Form> Create(Application& application, const FormDesign& design,
                                           const Win32Form* owner, bool isMainForm);
  // Destroys the window without raising onDestroy: the handlers may belong to objects that are
  // going too.
  ~Win32Form() override;

  static bool IsFormWindow(HWND window);

  HWND Window() const override { return window_; }
  bool IsMainForm() const { return isMainForm_; }
  // Shows the window where it stands and gives the keyboard focus to its first control.
  void Show();

  std::string Caption() const override;
  std::int32_t Width() const override;
  std::int32_t Height() const override;
  void SetSize(std::int32_t width, std::int32_t height) override;
  std::int32_t ClientWidth() const override;
  std::int32_t ClientHeight() const override;
  void Repaint() override;
  sotomin::Canvas& Canvas() override { return *canvas_; }
  void Close() override;
  void ShowModal() override;
  Button& AddButton(const ButtonDesign& design) override;
  Panel& AddPanel(const PanelDesign& design) override;
  Label& AddLabel(const LabelDesign& design) override;
  Edit& AddEdit(const EditDesign& design) override;
  MenuItem& AddMenu(const std::string& caption) override;

 private:
  Win32Form(Application& application, const FontDesign& font, bool isMainForm);

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnPaint();
  void OnButtonDown(MouseButton button, LPARAM position);
  void OnButtonUp(MouseButton button, WPARAM buttonsHeld, LPARAM position);
  bool RestoreFocus(WPARAM activation);
  void SetIcon();
  HFONT Font() const { return static_cast<HFONT>(font_.get()); }

  Application& application_;
  bool isMainForm_;
  HWND window_ = nullptr;
  GdiObject font_;
  std::unique_ptr<Win32Canvas> canvas_;
  CommandTable commands_;
  std::vector<std::unique_ptr<Control>> controls_;
  int defaultButtonId_ = 0;
  HMENU menuBar_ = nullptr;
  std::vector<std::unique_ptr<Win32MenuItem>> menus_;
  bool showingModal_ = false;
  HWND focusWhenInactive_ = nullptr;
};

}  // namespace sotomin::ui::win32
