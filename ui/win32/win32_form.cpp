#include "ui/win32/win32_form.h"

#include <exception>
#include <iterator>
#include <string_view>
#include <utility>

#include "ui/win32/message_loop.h"
#include "ui/win32/text.h"
#include "ui/win32/win32_controls.h"

namespace sotomin::ui::win32 {
namespace {

constexpr wchar_t kFormClass[] = L"SotominForm";
// The executable's icon resource (app/resources).
constexpr WORD kAppIconId = 1;
constexpr char kUnknownError[] = "Неизвестная ошибка.";

bool RegisterFormClass(WNDPROC windowProc) {
  WNDCLASSEXW formClass{};
  formClass.cbSize = sizeof(formClass);
  // A second press in quick succession arrives as a double click, which is a press too.
  formClass.style = CS_DBLCLKS;
  formClass.lpfnWndProc = windowProc;
  formClass.hInstance = GetModuleHandleW(nullptr);
  formClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The erase before every paint clears what the program does not draw.
  formClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  formClass.lpszClassName = kFormClass;
  return RegisterClassExW(&formClass) != 0;
}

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

// The texts are Russian whatever the system's code page: asked for the Cyrillic character set,
// the font mapper picks the design font's Cyrillic face, where the default set would give a Latin
// code page's face, which draws the letters as boxes.
HFONT CreateDesignFont(const FontDesign& font) {
  return CreateFontW(font.height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, Widen(font.name).c_str());
}

// The paint's device context, ended on every path.
class PaintDc {
 public:
  explicit PaintDc(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~PaintDc() { EndPaint(window_, &paint_); }
  PaintDc(const PaintDc&) = delete;
  PaintDc& operator=(const PaintDc&) = delete;

  HDC get() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

template <typename Control>
Control& Keep(std::vector<std::unique_ptr<sotomin::ui::Control>>& controls,
              std::unique_ptr<Control> control) {
  Control& kept = *control;
  controls.push_back(std::move(control));
  return kept;
}

}  // namespace

Win32Form::Win32Form(Application& application, const FontDesign& font, bool isMainForm)
    : application_(application), isMainForm_(isMainForm), font_(CreateDesignFont(font)) {}

std::unique_ptr<Win32Form> Win32Form::Create(Application& application, const FormDesign& design,
                                             const Win32Form* owner, bool isMainForm) {
  static const bool registered = RegisterFormClass(&Win32Form::WindowProc);
  // An owned form lives no longer than its owner: none is made for an owner that is gone.
  if (!registered || (owner != nullptr && owner->Window() == nullptr)) {
    return nullptr;
  }
  std::unique_ptr<Win32Form> form(new Win32Form(application, design.font, isMainForm));
  const DWORD style = FrameStyle(design);
  RECT outer{0, 0, design.clientWidth, design.clientHeight};
  AdjustWindowRectEx(&outer, style, FALSE, 0);
  const HWND window = CreateWindowExW(
      0, kFormClass, Widen(design.caption).c_str(), style, design.left, design.top,
      outer.right - outer.left, outer.bottom - outer.top,
      owner != nullptr ? owner->Window() : nullptr, nullptr, GetModuleHandleW(nullptr), form.get());
  if (window == nullptr) {
    return nullptr;
  }
  if (design.appIcon) {
    form->SetIcon();
  }
  return form;
}

Win32Form::~Win32Form() {
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

bool Win32Form::IsFormWindow(HWND window) {
  wchar_t className[std::size(kFormClass) + 1] = {};
  GetClassNameW(window, className, static_cast<int>(std::size(className)));
  return std::wstring_view(className) == kFormClass;
}

void Win32Form::SetIcon() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  const auto load = [&](int width, int height) {
    return reinterpret_cast<LPARAM>(
        LoadImageW(instance, MAKEINTRESOURCEW(kAppIconId), IMAGE_ICON, width, height, LR_SHARED));
  };
  SendMessageW(window_, WM_SETICON, ICON_BIG,
               load(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
  SendMessageW(window_, WM_SETICON, ICON_SMALL,
               load(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)));
}

LRESULT CALLBACK Win32Form::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* created = static_cast<Win32Form*>(create->lpCreateParams);
    created->window_ = window;
    created->canvas_ =
        std::make_unique<Win32Canvas>(window, static_cast<HFONT>(created->font_.get()),
                                      GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOWTEXT));
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  auto* form = reinterpret_cast<Win32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  // An exception from a handler must not unwind through the system's code that called this
  // procedure: it is shown, and the program goes on with the next message.
  try {
    return form->HandleMessage(message, wParam, lParam);
  } catch (const std::exception& error) {
    form->application_.ShowException(error.what());
  } catch (...) {
    form->application_.ShowException(kUnknownError);
  }
  return 0;
}

LRESULT Win32Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND window = window_;
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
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
      // The dialog manager asks which button Enter presses.
      return defaultButtonId_ != 0 ? MAKELRESULT(defaultButtonId_, DC_HASDEFID) : 0;
    case WM_ACTIVATE:
      if (RestoreFocus(wParam)) {
        return 0;
      }
      break;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_DESTROY:
      if (onDestroy) {
        onDestroy();
      }
      return 0;
    case WM_NCDESTROY:
      window_ = nullptr;
      canvas_->WindowGone();
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void Win32Form::OnPaint() {
  const PaintDc paint(window_);
  const Win32Canvas::PaintScope scope(*canvas_, paint.get());
  if (onPaint) {
    onPaint(*canvas_);
  }
}

void Win32Form::OnButtonDown(MouseButton button, LPARAM position) {
  // Captured, the window gets the release wherever the pointer is by then.
  SetCapture(window_);
  if (onMouseDown) {
    onMouseDown(button, GET_X_LPARAM(position), GET_Y_LPARAM(position));
  }
}

void Win32Form::OnButtonUp(MouseButton button, WPARAM buttonsHeld, LPARAM position) {
  if ((buttonsHeld & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0 && GetCapture() == window_) {
    ReleaseCapture();
  }
  // Outside the client area while captured: the coordinates may be negative.
  if (onMouseUp) {
    onMouseUp(button, GET_X_LPARAM(position), GET_Y_LPARAM(position));
  }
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

void Win32Form::Show() {
  ShowWindow(window_, SW_SHOWNORMAL);
  if (const HWND first = GetNextDlgTabItem(window_, nullptr, FALSE); first != nullptr) {
    SetFocus(first);
  }
}

std::string Win32Form::Caption() const {
  return ReadWindowText(window_);
}

std::int32_t Win32Form::Width() const {
  RECT outer{};
  GetWindowRect(window_, &outer);
  return outer.right - outer.left;
}

std::int32_t Win32Form::Height() const {
  RECT outer{};
  GetWindowRect(window_, &outer);
  return outer.bottom - outer.top;
}

void Win32Form::SetSize(std::int32_t width, std::int32_t height) {
  SetWindowPos(window_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::int32_t Win32Form::ClientWidth() const {
  RECT client{};
  GetClientRect(window_, &client);
  return client.right;
}

std::int32_t Win32Form::ClientHeight() const {
  RECT client{};
  GetClientRect(window_, &client);
  return client.bottom;
}

void Win32Form::Repaint() {
  if (window_ != nullptr) {
    InvalidateRect(window_, nullptr, TRUE);
    UpdateWindow(window_);
  }
}

void Win32Form::Close() {
  if (window_ == nullptr) {
    return;
  }
  if (showingModal_) {
    showingModal_ = false;
    PostMessageW(window_, WM_NULL, 0, 0);  // wakes the modal loop should it be waiting
  } else if (isMainForm_) {
    DestroyWindow(window_);
  } else {
    ShowWindow(window_, SW_HIDE);
  }
}

void Win32Form::ShowModal() {
  if (window_ == nullptr || showingModal_) {
    return;
  }
  const HWND owner = GetWindow(window_, GW_OWNER);
  const bool disablesOwner = owner != nullptr && IsWindowEnabled(owner);
  if (disablesOwner) {
    EnableWindow(owner, FALSE);
  }
  showingModal_ = true;
  Show();
  while (showingModal_ && window_ != nullptr && DispatchNextMessage()) {
  }
  showingModal_ = false;
  // The owner is enabled and active again before this form hides, so that the activation does
  // not pass to another program's window.
  if (disablesOwner) {
    EnableWindow(owner, TRUE);
    SetActiveWindow(owner);
  }
  if (window_ != nullptr) {
    ShowWindow(window_, SW_HIDE);
  }
}

Button& Win32Form::AddButton(const ButtonDesign& design) {
  auto& button = Keep(controls_, std::make_unique<Win32Button>(window_, Font(), design, commands_));
  if (design.isDefault) {
    defaultButtonId_ = button.CommandId();
  }
  return button;
}

Panel& Win32Form::AddPanel(const PanelDesign& design) {
  return Keep(controls_, std::make_unique<Win32Panel>(window_, Font(), design));
}

Label& Win32Form::AddLabel(const LabelDesign& design) {
  return Keep(controls_, std::make_unique<Win32Label>(window_, Font(), design));
}

Edit& Win32Form::AddEdit(const EditDesign& design) {
  return Keep(controls_, std::make_unique<Win32Edit>(window_, Font(), design));
}

MenuItem& Win32Form::AddMenu(const std::string& caption) {
  const bool firstMenu = menuBar_ == nullptr;
  if (firstMenu) {
    menuBar_ = CreateMenu();
  }
  const HMENU popup = CreatePopupMenu();
  const auto position = static_cast<UINT>(menus_.size());
  AppendMenuW(menuBar_, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup),
              Widen(caption).c_str());
  auto& menu = *menus_.emplace_back(
      std::make_unique<Win32MenuItem>(menuBar_, position, popup, caption, commands_));
  if (firstMenu) {
    // The menu bar takes its height from the client area; the form keeps its client size.
    RECT client{};
    GetClientRect(window_, &client);
    SetMenu(window_, menuBar_);
    RECT outer = client;
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)), TRUE,
                       static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)));
    SetSize(outer.right - outer.left, outer.bottom - outer.top);
  } else {
    DrawMenuBar(window_);
  }
  return menu;
}

}  // namespace sotomin::ui::win32
