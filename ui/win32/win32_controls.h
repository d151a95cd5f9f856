#pragma once

#include <string>

#include "ui/native.h"
#include "ui/widgets.h"
#include "ui/win32/command_table.h"
#include "ui/win32/control_layout.h"
#include "ui/win32/native_window.h"
#include "ui/win32/windows_api.h"

namespace sotomin::ui::win32 {

// The controls of a form, each a child window in the form's font, placed by the form's layout.
// Their constructors throw std::runtime_error when the window cannot be made.

class Win32Button final : public ChildWindow<Button> {
 public:
  // Its clicks are reported to the form.
  Win32Button(ControlLayout& layout, const ButtonDesign& design, native::WindowEvents& events,
              CommandTable& commands);
  std::string Caption() const override;
  int CommandId() const { return commandId_; }

 private:
  int commandId_;
};

// A flat face with a bevel and a centred caption, and its hint as a tooltip. The tooltip is made
// when it is first needed: as the pointer first moves onto the panel, or when it is asked for.
// Until then nothing of it stands between the program's start and its first painted window.
class Win32Panel final : public ChildWindow<Panel, OwnClassWindow> {
 public:
  Win32Panel(ControlLayout& layout, const PanelDesign& design);
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  std::string Hint() const override { return hint_; }
  // Null when the panel has no hint, or its tooltip could not be made.
  HWND Tooltip() const;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint();
  void AddTooltip() const;
  // Relays the pointer's first move onto the panel to its tooltip as it is made, so that the
  // tooltip times the pointer's rest from that move on, as it does every later one.
  void OnFirstMouseMove(WPARAM wParam, LPARAM lParam);

  HFONT font_;
  bool loweredBevel_;
  std::string hint_;
  mutable bool tooltipTried_ = false;
  mutable HWND tooltip_ = nullptr;
};

// At least as large as its text.
class Win32Label final : public ChildWindow<Label> {
 public:
  Win32Label(ControlLayout& layout, const LabelDesign& design);
  std::string Caption() const override;
};

class Win32Edit final : public ChildWindow<Edit> {
 public:
  Win32Edit(ControlLayout& layout, const EditDesign& design);
  std::string Text() const override;
  void SetText(const std::string& text) override;
};

}  // namespace sotomin::ui::win32
