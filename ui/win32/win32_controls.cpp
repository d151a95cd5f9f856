/*
 * Makes a form's buttons, panels, labels and edits as child windows through one helper, which
 * scales the bounds, creates the window, gives it the font and enters it in the layout. Captions
 * and edit texts are kept by the windows themselves and read back at each call. The panel alone
 * handles its own messages, paints itself and makes its tooltip on demand; a button's click comes
 * back through the form's command table.
 */
#include "ui/win32/win32_controls.h"

#include <stdexcept>

#include "ui/win32/gdi_object.h"
#include "ui/win32/text.h"

namespace sotomin::ui::win32 {
namespace {

// What differs from one control to the next; CreateChild adds WS_CHILD and WS_VISIBLE itself.
struct ChildKind {
  DWORD exStyle = 0;
  const wchar_t* className = nullptr;
  DWORD style = 0;
  int id = 0;
  void* createParam = nullptr;
};

// At the device pixels of its bounds, which the layout keeps.
HWND CreateChild(ControlLayout& layout, const ChildKind& kind, const std::string& text, Rect bounds,
                 ControlLayout::Fit fit = ControlLayout::Fit::Bounds) {
  const Rect device = layout.Scale().ToDevice(bounds);
  // A null class name, from a class the system refused, ends in the same exception as a failed
  // creation.
  const HWND child = kind.className == nullptr
                         ? nullptr
                         : CreateWindowExW(kind.exStyle, kind.className, Widen(text).c_str(),
                                           WS_CHILD | WS_VISIBLE | kind.style, device.left,
                                           device.top, device.width, device.height, layout.Form(),
                                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kind.id)),
                                           GetModuleHandleW(nullptr), kind.createParam);
  if (child == nullptr) {
    throw std::runtime_error("Не удалось создать элемент окна.");
  }
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(layout.Font()), FALSE);
  layout.Add(child, bounds, fit);
  return child;
}

}  // namespace

// The command's number doubles as the child's control id. A click reaches the form as WM_COMMAND
// with that id in the low word, and the form invokes the lambda, which holds this button's
// address.
Win32Button::Win32Button(ControlLayout& layout, const ButtonDesign& design,
                         native::WindowEvents& events, CommandTable& commands)
    : ChildWindow(layout), commandId_(commands.Add([this, &events] { events.Click(*this); })) {
  const DWORD kind = design.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  window_ =
      CreateChild(layout, {.className = L"BUTTON", .style = WS_TABSTOP | kind, .id = commandId_},
                  design.caption, design.bounds);
}

std::string Win32Button::Caption() const {
  return ReadWindowText(window_);
}

// The members are set before CreateChild because messages reach HandleMessage while the window is
// being made, WM_SETFONT among them.
Win32Panel::Win32Panel(ControlLayout& layout, const PanelDesign& design)
    : ChildWindow(layout),
      font_(layout.Font()),
      loweredBevel_(design.loweredBevel),
      hint_(design.hint) {
  // The window procedure sets window_ as the window is made.
  CreateChild(layout,
              {.className = RegisteredClassName(OwnClass::Panel), .createParam = CreateParam()},
              design.caption, design.bounds);
}

std::string Win32Panel::Caption() const {
  return ReadWindowText(window_);
}

void Win32Panel::SetCaption(const std::string& caption) {
  WriteWindowText(window_, caption);
  // Paint reads the caption from the window, so the new one shows only once the face is drawn
  // again.
  InvalidateRect(window_, nullptr, TRUE);
}

HWND Win32Panel::Tooltip() const {
  if (!tooltipTried_ && !hint_.empty() && window_ != nullptr) {
    // Set before the attempt, so a tooltip that could not be made is not tried again.
    tooltipTried_ = true;
    AddTooltip();
  }
  return tooltip_;
}

void Win32Panel::AddTooltip() const {
  const HWND form = GetParent(window_);
  // Owned by the form, the tooltip is destroyed by the system along with it.
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
  if (tooltip_ == nullptr) {
    return;  // the panel works without its hint
  }
  std::wstring text = Widen(hint_);
  TOOLINFOW tool{};
  // The size that common controls 5 and 6 both accept.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  // The tool is the panel's window, so the hint shows over the panel alone.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = form;
  // With TTF_IDISHWND the id is a window handle, and TTF_SUBCLASS lets the tooltip watch that
  // window's mouse messages itself.
  tool.uId = reinterpret_cast<UINT_PTR>(window_);
  tool.lpszText = text.data();
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

LRESULT Win32Panel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint fills the whole face
    case WM_SETFONT:
      font_ = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_MOUSEMOVE:
      // Without a hint the flag stays false, and OnFirstMouseMove returns at the null tooltip on
      // each move.
      if (!tooltipTried_) {
        OnFirstMouseMove(wParam, lParam);
      }
      return DefaultHandling(message, wParam, lParam);
    default:
      return DefaultHandling(message, wParam, lParam);
  }
}

void Win32Panel::OnFirstMouseMove(WPARAM wParam, LPARAM lParam) {
  const HWND tooltip = Tooltip();
  if (tooltip == nullptr) {
    return;
  }
  MSG move{};
  move.hwnd = window_;
  move.message = WM_MOUSEMOVE;
  move.wParam = wParam;
  move.lParam = lParam;
  move.time = static_cast<DWORD>(GetMessageTime());
  // MSG holds screen coordinates, while lParam has client ones. The macros keep the sign: a low
  // word of 0xFFF6 is -10, on a monitor left of the primary one.
  const DWORD position = GetMessagePos();
  move.pt = {GET_X_LPARAM(position), GET_Y_LPARAM(position)};
  SendMessageW(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
}

void Win32Panel::Paint() {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(window_, &paint);
  RECT face{};
  GetClientRect(window_, &face);
  FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &face, loweredBevel_ ? BDR_SUNKENOUTER : BDR_RAISEDOUTER, BF_RECT);
  {
    // The inner scope ends the font's selection before EndPaint gives the context back.
    const SelectedObject selectedFont(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const std::wstring caption = Widen(Caption());
    // DT_VCENTER works only together with DT_SINGLELINE; DT_NOPREFIX draws an ampersand as itself.
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &face,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  EndPaint(window_, &paint);
}

Win32Label::Win32Label(ControlLayout& layout, const LabelDesign& design) : ChildWindow(layout) {
  window_ = CreateChild(layout, {.className = L"STATIC", .style = SS_LEFT}, design.caption,
                        design.bounds, ControlLayout::Fit::Text);
}

std::string Win32Label::Caption() const {
  return ReadWindowText(window_);
}

Win32Edit::Win32Edit(ControlLayout& layout, const EditDesign& design) : ChildWindow(layout) {
  // WS_TABSTOP lets the form's ShowWithFocus find the edit as a first control. ES_AUTOHSCROLL lets
  // the text run past the box's width.
  window_ = CreateChild(layout,
                        {.exStyle = WS_EX_CLIENTEDGE,
                         .className = L"EDIT",
                         .style = WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL},
                        design.text, design.bounds);
  // Any text, of any length.
  SendMessageW(window_, EM_SETLIMITTEXT, 0, 0);
}

std::string Win32Edit::Text() const {
  return ReadWindowText(window_);
}

void Win32Edit::SetText(const std::string& text) {
  // The edit tells the form of the change by WM_COMMAND with a non-zero code, which the form's
  // handler passes over.
  WriteWindowText(window_, text);
}

}  // namespace sotomin::ui::win32
