#include "ui/win32/win32_form.h"

#include <cstdlib>
#include <utility>

#include "ui/win32/message_loop.h"
#include "ui/win32/startup_trace.h"
#include "ui/win32/text.h"
#include "ui/win32/win32_controls.h"

namespace sotomin::ui::win32 {
namespace {

DWORD FrameStyle(const FormDesign& design) {
  // Clipping the children keeps a whole-window repaint off the controls.
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  if (!design.fixedFrame) {
    style |= WS_THICKFRAME;
  }
  if (design.minimizeBox) {
    style |= WS_MINIMIZEBOX;
  }
  if (design.maximizeBox) {
    style |= WS_MAXIMIZEBOX;
  }
  return style;
}

// A design without a family, or without a height, takes the system's face of dialogs and
// controls (DEFAULT_GUI_FONT's) and its height, made at the system's resolution: at another, the
// height is scaled to it.
LOGFONTW SystemGuiFont(UINT dpi) {
  LOGFONTW font{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
  font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(SystemDpi()));
  return font;
}

// The texts are Russian whatever the system's code page: asked for the Cyrillic character set,
// the font mapper picks the face's Cyrillic form, where the default set would give a Latin code
// page's, which draws the letters as boxes. A family the system lacks is mapped to a face it has.
GdiObject CreateFontOf(const std::wstring& family, LONG height) {
  return GdiObject(CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_DONTCARE, family.c_str()));
}

// The height of the characters, without the internal leading, of the face the system gave.
LONG CharacterHeight(HFONT font) {
  TEXTMETRICW metrics{};
  const HDC screen = GetDC(nullptr);
  {
    const SelectedObject selected(screen, font);
    GetTextMetricsW(screen, &metrics);
  }
  ReleaseDC(nullptr, screen);
  return metrics.tmHeight - metrics.tmInternalLeading;
}

// The design's face at the resolution: its height (the characters', without the internal
// leading) the ratio times the design's. A face that the system has only at heights more than a
// pixel off (a bitmap face of a few sizes, as Wine's MS Sans Serif of 13, 16 and 20 pixels) gives
// way to the system's face of dialogs at the height, as a family it lacks does: on Windows that
// face is MS Sans Serif's scalable form.
GdiObject CreateDesignFont(const FontDesign& design, UINT dpi) {
  const LOGFONTW system = SystemGuiFont(dpi);
  const std::wstring family = design.family.empty() ? system.lfFaceName : Widen(design.family);
  if (design.pixelHeight == 0) {
    return CreateFontOf(family, system.lfHeight);
  }
  const LONG height = DeviceScale(dpi).ToDevice(design.pixelHeight);
  // Negative: the height of the characters.
  GdiObject font = CreateFontOf(family, -height);
  if (design.family.empty() ||
      std::abs(CharacterHeight(static_cast<HFONT>(font.get())) - height) <= 1) {
    return font;
  }
  return CreateFontOf(system.lfFaceName, -height);
}

// What the frame and the menu bar that the system draws add to a client area, as the outer size
// of an empty one: AdjustWindowRectEx adds the same margins to any client area, one line of menu
// bar whatever its width.
SIZE FrameExtent(DWORD style, bool hasMenuBar, DWORD exStyle, UINT dpi) {
  const RECT outer = FrameAround({}, style, hasMenuBar, exStyle, dpi);
  return {outer.right - outer.left, outer.bottom - outer.top};
}

SIZE OuterSize(Size device, SIZE frame) {
  return {device.width + frame.cx, device.height + frame.cy};
}

// The paint's device context, ended on every path.
class PaintDc {
 public:
  explicit PaintDc(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~PaintDc() { EndPaint(window_, &paint_); }
  PaintDc(const PaintDc&) = delete;
  PaintDc& operator=(const PaintDc&) = delete;

  HDC get() const { return dc_; }
  const RECT& Area() const { return paint_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

}  // namespace

Win32Form::Win32Form(const FormDesign& design, UINT dpi, native::WindowEvents& events)
    : events_(events),
      fontDesign_(design.font),
      scale_(dpi),
      font_(CreateDesignFont(design.font, dpi)),
      classicFont_(CreateDesignFont(design.font, ClassicDpi)),
      layout_(*this, scale_, Font()),
      canvas_(*this, scale_, static_cast<HFONT>(classicFont_.get()), Font(),
              GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOWTEXT)),
      iconFile_(design.icon.ico.begin(), design.icon.ico.end()) {}

// Made at the system's resolution, where the design's position stands; on a monitor of another
// the window is laid out again at its own.
std::unique_ptr<Win32Form> Win32Form::Create(const FormDesign& design, const Win32Form* owner,
                                             native::WindowEvents& events) {
  const wchar_t* className = RegisteredClassName(OwnClass::Form);
  if (className == nullptr) {
    return nullptr;
  }
  const UINT dpi = SystemDpi();
  std::unique_ptr<Win32Form> form(new Win32Form(design, dpi, events));
  const DWORD style = FrameStyle(design);
  const DeviceScale& scale = form->scale_;
  const Size client{design.clientWidth, design.clientHeight};
  const SIZE outer = OuterSize(scale.ToDevice(client), FrameExtent(style, false, 0, dpi));
  const HWND window =
      CreateWindowExW(0, className, Widen(design.caption).c_str(), style,
                      scale.OffsetToDevice(design.left), scale.OffsetToDevice(design.top), outer.cx,
                      outer.cy, owner != nullptr ? owner->Window() : nullptr, nullptr,
                      GetModuleHandleW(nullptr), form->CreateParam());
  if (window == nullptr) {
    return nullptr;
  }
  if (const UINT own = DpiOfWindow(window); own != dpi) {
    form->UseDpi(own);
    form->SetClientSize(client, 0);
  }
  form->SetIcons();
  TraceStartup("form created");
  return form;
}

Win32Form::~Win32Form() {
  Destroy();
}

void Win32Form::Destroy() {
  if (window_ != nullptr && !destroying_) {
    destroying_ = true;
    DestroyWindow(window_);
  }
}

// The title bar's two icons at the resolution's sizes.
void Win32Form::SetIcons() {
  if (iconFile_.empty()) {
    return;
  }
  const UINT dpi = scale_.Dpi();
  bigIcon_ =
      IconFromIcoFile(iconFile_, SystemMetricAt(SM_CXICON, dpi), SystemMetricAt(SM_CYICON, dpi));
  smallIcon_ = IconFromIcoFile(iconFile_, SystemMetricAt(SM_CXSMICON, dpi),
                               SystemMetricAt(SM_CYSMICON, dpi));
  SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
  SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
}

void Win32Form::UseDpi(UINT dpi) {
  scale_ = DeviceScale(dpi);
  GdiObject font = CreateDesignFont(fontDesign_, dpi);
  layout_.Rescale(static_cast<HFONT>(font.get()));
  canvas_.SetDeviceFont(static_cast<HFONT>(font.get()));
  // The controls and the canvas have let the old font go.
  font_ = std::move(font);
}

// The system's rectangle is taken as it is, so that the window stays on the monitor it was moved
// to; the client area is then made the design's at the new resolution, should the frame there
// differ from what the system reckoned with.
void Win32Form::OnDpiChanged(UINT dpi, const RECT& suggested) {
  const Size client = ClientSize();
  UseDpi(dpi);
  SetIcons();
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  SetClientSize(client, 0);
  InvalidateRect(window_, nullptr, TRUE);
}

SIZE Win32Form::FrameExtentAt(UINT dpi) const {
  return FrameExtent(static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)), HasMenuBar(),
                     static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)), dpi);
}

LRESULT Win32Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_SIZE:
      OnSize(wParam);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnButtonDown(MouseButton::Left, lParam);
      return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      OnButtonDown(MouseButton::Right, lParam);
      return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      OnButtonDown(MouseButton::Middle, lParam);
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(MouseButton::Left, wParam, lParam);
      return 0;
    case WM_RBUTTONUP:
      OnButtonUp(MouseButton::Right, wParam, lParam);
      return 0;
    case WM_MBUTTONUP:
      OnButtonUp(MouseButton::Middle, wParam, lParam);
      return 0;
    case WM_COMMAND:
      // A button's BN_CLICKED and a menu item's command both come with code 0.
      if (HIWORD(wParam) == 0) {
        commands_.Invoke(LOWORD(wParam));
      }
      return 0;
    case DM_GETDEFID:
      return ButtonForEnter();
    case WM_ACTIVATE:
      if (RestoreFocus(wParam)) {
        return 0;
      }
      break;
    case WM_NCCREATE:
      ScaleFrameWithDpi(window_);
      break;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_GETDPISCALEDSIZE: {
      // The size the system then suggests with WM_DPICHANGED: the same client area at the new
      // resolution.
      const auto dpi = static_cast<UINT>(wParam);
      *reinterpret_cast<SIZE*>(lParam) =
          OuterSize(DeviceScale(dpi).ToDevice(ClientSize()), FrameExtentAt(dpi));
      return TRUE;
    }
    case WM_SYSCOMMAND:
      // Sent from outside as well (a tool, a window manager's shortcut), whatever the frame has.
      if ((wParam & 0xFFF0) == SC_MAXIMIZE && !HasMaximizeBox()) {
        return 0;
      }
      break;
    case WM_CLOSE:
      events_.CloseRequest();
      return 0;
    case WM_DESTROY:
      // A destruction that Destroy did not ask for, the system's own, is reported.
      if (!std::exchange(destroying_, true)) {
        events_.Destroyed();
      }
      return 0;
    default:
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

// The dialog manager asks which button Enter presses: the push button with the focus, as in a
// dialog of the system, and else the default one.
LRESULT Win32Form::ButtonForEnter() const {
  const HWND focus = GetFocus();
  const auto pushButton = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;
  if (focus != nullptr && IsChild(window_, focus) &&
      (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & pushButton) != 0) {
    return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
  }
  return defaultButtonId_ != 0 ? MAKELRESULT(defaultButtonId_, DC_HASDEFID) : 0;
}

// Every paint runs the paint event, as the window's always has: an exposed part shows the board
// as a whole repaint draws it, whatever cells were painted alone before.
void Win32Form::OnPaint() {
  const PaintDc paint(window_);
  canvas_.Invalidate();
  canvas_.Refresh([this](sotomin::Canvas& canvas) { events_.Paint(canvas); });
  canvas_.PaintOn(paint.get(), paint.Area());
  TracePaint(window_);
}

// A minimised window has no client area: its buffer keeps the pixels it will show again.
void Win32Form::OnSize(WPARAM kind) {
  if (kind != SIZE_MINIMIZED) {
    const Size client = ClientSize();
    canvas_.Fit(client.width, client.height);
  }
}

// Outside the client area while captured: the coordinates may be negative.
Point Win32Form::ClientPoint(LPARAM position) const {
  return {scale_.ToClient(GET_X_LPARAM(position)), scale_.ToClient(GET_Y_LPARAM(position))};
}

void Win32Form::OnButtonDown(MouseButton button, LPARAM position) {
  // Captured, the window gets the release wherever the pointer is by then.
  SetCapture(window_);
  const Point at = ClientPoint(position);
  events_.MouseDown(button, at.x, at.y);
}

void Win32Form::OnButtonUp(MouseButton button, WPARAM buttonsHeld, LPARAM position) {
  if ((buttonsHeld & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0 && GetCapture() == window_) {
    ReleaseCapture();
  }
  const Point at = ClientPoint(position);
  events_.MouseUp(button, at.x, at.y);
}

bool Win32Form::RestoreFocus(WPARAM activation) {
  // The keyboard focus comes back to the control that had it when the form was left, rather
  // than to the form itself.
  if (LOWORD(activation) == WA_INACTIVE) {
    const HWND focus = GetFocus();
    focusWhenInactive_ = IsChild(window_, focus) ? focus : nullptr;
    return false;
  }
  if (focusWhenInactive_ == nullptr || !IsChild(window_, focusWhenInactive_)) {
    return false;
  }
  SetFocus(focusWhenInactive_);
  return true;
}

void Win32Form::ShowWithFocus() {
  ShowWindow(window_, SW_SHOWNORMAL);
  const HWND first = GetNextDlgTabItem(window_, nullptr, FALSE);
  if (first == nullptr) {
    return;
  }
  SetFocus(first);
  // As the dialog manager does for a control the player tabs into: an edit's whole text is
  // selected, so that what is typed replaces it.
  if ((SendMessageW(first, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
    SendMessageW(first, EM_SETSEL, 0, -1);
  }
}

Size Win32Form::ClientSize() const {
  RECT client{};
  GetClientRect(window_, &client);
  return scale_.ToClient(Size{client.right, client.bottom});
}

RECT Win32Form::WorkRect() const {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcWork;
}

// Positions are the work area's corner and the client pixels from it.
Point Win32Form::Position() const {
  RECT outer{};
  GetWindowRect(window_, &outer);
  const RECT work = WorkRect();
  return {work.left + scale_.OffsetToClient(outer.left - work.left),
          work.top + scale_.OffsetToClient(outer.top - work.top)};
}

// AdjustWindowRectEx counts one line of menu bar: a bar that wraps onto more lines (a large menu
// font on a narrow window) takes them from the client area, so the window grows by what the real
// client area lacks; only the width decides the wrapping, which the growth leaves as it is. A
// maximised window is restored first, since the system sizes it by the screen; the width is read
// back as well as the height. A minimised window has no client area to read back.
void Win32Form::SetClientSize(Size client, UINT flags) {
  if (IsZoomed(window_) != FALSE) {
    ShowWindow(window_, SW_SHOWNOACTIVATE);
  }
  const Size device = scale_.ToDevice(client);
  const SIZE outer = OuterSize(device, FrameExtentAt(scale_.Dpi()));
  flags |= SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, flags);
  RECT real{};
  GetClientRect(window_, &real);
  const Size missing{device.width - real.right, device.height - real.bottom};
  if (missing != Size{} && IsIconic(window_) == FALSE) {
    SetWindowPos(window_, nullptr, 0, 0, outer.cx + missing.width, outer.cy + missing.height,
                 flags & ~SWP_FRAMECHANGED);
  }
}

void Win32Form::SetPosition(Point position) {
  const RECT work = WorkRect();
  SetWindowPos(window_, nullptr, work.left + scale_.OffsetToDevice(position.x - work.left),
               work.top + scale_.OffsetToDevice(position.y - work.top), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The client area that the work area's device pixels hold inside the frame and the menu bar
// that the system draws at the window's resolution, in the classic metrics.
Rect Win32Form::WorkArea() const {
  const RECT work = WorkRect();
  const SIZE frame = FrameExtentAt(scale_.Dpi());
  const Size fits =
      scale_.ToClient(Size{work.right - work.left - frame.cx, work.bottom - work.top - frame.cy});
  return native::ClassicWorkArea({work.left, work.top, fits.width, fits.height}, HasMenuBar());
}

void Win32Form::Repaint() {
  InvalidateRect(window_, nullptr, TRUE);
  UpdateWindow(window_);
}

// While it is up a modal form has a modal dialog's frame, as the dialog manager gives its
// dialogs. From it Wine tells the X window manager that the window is a dialog, which the manager
// activates; an owned window of the normal kind, which stays off the task bar, it leaves inactive
// (openbox does), with a grey title.
void Win32Form::Show(Showing showing) {
  if (showing == Showing::Main) {
    TraceStartup("message loop entered");
    ShowWithFocus();
    TraceStartup("main form shown");
    return;
  }
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE));
  SetExStyle(exStyle | WS_EX_DLGMODALFRAME);
  exStyleBeforeModal_ = exStyle;
  ShowWithFocus();
}

// The owner takes input again before a modal form hides: it is activated, so that the
// activation does not pass to another program's window.
void Win32Form::Hide() {
  const std::optional<DWORD> exStyle = std::exchange(exStyleBeforeModal_, std::nullopt);
  const HWND owner = GetWindow(window_, GW_OWNER);
  if (exStyle && owner != nullptr && IsWindowEnabled(owner)) {
    SetActiveWindow(owner);
  }
  ShowWindow(window_, SW_HIDE);
  if (exStyle) {
    SetExStyle(*exStyle);
  }
}

// A frame of another kind around the same client area.
void Win32Form::SetExStyle(DWORD exStyle) {
  const Size client = ClientSize();
  SetWindowLongPtrW(window_, GWL_EXSTYLE, exStyle);
  SetClientSize(client, SWP_FRAMECHANGED);
}

std::unique_ptr<Button> Win32Form::AddButton(const ButtonDesign& design) {
  auto button = std::make_unique<Win32Button>(layout_, design, events_, commands_);
  if (design.isDefault) {
    defaultButtonId_ = button->CommandId();
  }
  TraceStartup("button added");
  return button;
}

std::unique_ptr<Panel> Win32Form::AddPanel(const PanelDesign& design) {
  auto panel = std::make_unique<Win32Panel>(layout_, design);
  TraceStartup("panel added");
  return panel;
}

std::unique_ptr<Label> Win32Form::AddLabel(const LabelDesign& design) {
  auto label = std::make_unique<Win32Label>(layout_, design);
  TraceStartup("label added");
  return label;
}

std::unique_ptr<Edit> Win32Form::AddEdit(const EditDesign& design) {
  auto edit = std::make_unique<Win32Edit>(layout_, design);
  TraceStartup("edit added");
  return edit;
}

// A drop-down reports no choice of its own: it opens.
native::MenuItem& Win32Form::AddMenu(const std::string& caption, ui::MenuItem&) {
  const bool firstMenu = menuBar_ == nullptr;
  if (firstMenu) {
    menuBar_ = CreateMenu();
  }
  const HMENU popup = CreatePopupMenu();
  const auto position = static_cast<UINT>(menus_.size());
  AppendMenuW(menuBar_, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup),
              Widen(caption).c_str());
  auto& menu = *menus_.emplace_back(
      std::make_unique<Win32MenuItem>(menuBar_, position, popup, events_, commands_));
  if (firstMenu) {
    // The menu bar takes its height from the client area; the form keeps its client size.
    const Size client = ClientSize();
    SetMenu(window_, menuBar_);
    SetClientSize(client, 0);
  } else {
    DrawMenuBar(window_);
  }
  TraceStartup("menu added");
  return menu;
}

}  // namespace sotomin::ui::win32
