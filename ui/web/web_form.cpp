#include "ui/web/web_form.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "ui/web/web_application.h"

namespace sotomin::ui::web {
namespace {

// The client area's colour where the program draws nothing: the button face.
constexpr TColor ClientBackground = 0x00F0F0F0;

MouseButton ButtonOf(std::int32_t pageButton) {
  switch (pageButton) {
    case 1:
      return MouseButton::Middle;
    case 2:
      return MouseButton::Right;
    default:
      return MouseButton::Left;
  }
}

}  // namespace

WebButton::WebButton(WebForm& form, std::int32_t id, const ButtonDesign& design)
    : WebControl(id, design.bounds), form_(form), caption_(design.caption) {
  const Rect& b = design.bounds;
  web_control_create(form.Id(), id, PageButton, b.left, b.top, b.width, b.height,
                     design.caption.c_str(), "", design.isDefault ? PageDefaultButton : 0);
  form_.Application().Listen(id, *this);
}

WebButton::~WebButton() {
  form_.Application().Forget(Id());
}

void WebButton::OnPageEvent(const PageEvent& event) {
  if (event.kind == PageClick && form_.Enabled() && !form_.Destroyed() && onClick) {
    onClick();
  }
}

WebPanel::WebPanel(std::int32_t form, std::int32_t id, const PanelDesign& design)
    : WebControl(id, design.bounds), caption_(design.caption), hint_(design.hint) {
  const Rect& b = design.bounds;
  web_control_create(form, id, PagePanel, b.left, b.top, b.width, b.height, design.caption.c_str(),
                     design.hint.c_str(), design.loweredBevel ? PageLoweredBevel : 0);
}

void WebPanel::SetCaption(const std::string& caption) {
  caption_ = caption;
  web_control_set_text(Id(), caption.c_str());
}

WebLabel::WebLabel(std::int32_t form, std::int32_t id, const LabelDesign& design)
    : WebControl(id, design.bounds), caption_(design.caption) {
  const Rect& b = design.bounds;
  web_control_create(form, id, PageLabel, b.left, b.top, b.width, b.height, design.caption.c_str(),
                     "", 0);
}

WebEdit::WebEdit(std::int32_t form, std::int32_t id, const EditDesign& design)
    : WebControl(id, design.bounds), lastText_(design.text) {
  const Rect& b = design.bounds;
  web_control_create(form, id, PageEdit, b.left, b.top, b.width, b.height, design.text.c_str(), "",
                     0);
}

std::string WebEdit::Text() const {
  char* text = web_control_text(Id());
  if (text != nullptr) {
    lastText_ = text;
    std::free(text);
  }
  return lastText_;
}

void WebEdit::SetText(const std::string& text) {
  lastText_ = text;
  web_control_set_text(Id(), text.c_str());
}

WebMenuItem::WebMenuItem(WebForm& form, std::int32_t parent, std::string caption, bool separator)
    : form_(form), id_(form.Application().NewId()), caption_(std::move(caption)) {
  web_menu_add(form.Id(), parent, id_, caption_.c_str(), separator ? 1 : 0);
  form_.Application().Listen(id_, *this);
}

WebMenuItem::~WebMenuItem() {
  form_.Application().Forget(id_);
}

void WebMenuItem::SetChecked(bool checked) {
  checked_ = checked;
  web_menu_set_checked(id_, checked ? 1 : 0);
}

MenuItem& WebMenuItem::Add(const std::string& caption) {
  return AddItem(caption, false);
}

// A separator's caption is "-", as a form designer writes it.
MenuItem& WebMenuItem::AddSeparator() {
  return AddItem("-", true);
}

MenuItem& WebMenuItem::AddItem(const std::string& caption, bool separator) {
  return *items_.emplace_back(std::make_unique<WebMenuItem>(form_, id_, caption, separator));
}

void WebMenuItem::OnPageEvent(const PageEvent& event) {
  if (event.kind == PageCommand && form_.Enabled() && !form_.Destroyed() && onClick) {
    onClick();
  }
}

WebForm::WebForm(WebApplication& application, const FormDesign& design, WebForm* owner)
    : application_(application),
      id_(application.NewId()),
      caption_(design.caption),
      owner_(owner),
      left_(design.left),
      top_(design.top),
      canvas_(*this, ClientBackground) {
  web_form_create(id_, design.caption.c_str(), design.clientWidth, design.clientHeight, design.left,
                  design.top, design.font.family.c_str(), design.font.pixelHeight,
                  design.icon.png.data(), static_cast<std::int32_t>(design.icon.png.size()));
  canvas_.Fit(design.clientWidth, design.clientHeight);
  application_.Listen(id_, *this);
  application_.AddForm(*this);
}

WebForm::~WebForm() {
  DestroyWindow();
  application_.RemoveForm(*this);
  application_.Forget(id_);
}

// The forms it owns go first; then its elements leave the page and its destroy event is raised.
void WebForm::DestroyWindow() {
  if (destroyed_) {
    return;
  }
  destroyed_ = true;
  visible_ = false;
  showingModal_ = false;
  for (WebForm* owned : application_.FormsOwnedBy(*this)) {
    owned->DestroyWindow();
    owned->owner_ = nullptr;
  }
  web_form_destroy(id_);
  if (onDestroy) {
    onDestroy();
  }
}

std::int32_t WebForm::Width() const {
  return OuterSizeOf({ClientWidth(), ClientHeight()}, ClassicFrame, HasMenuBar()).width;
}

std::int32_t WebForm::Height() const {
  return OuterSizeOf({ClientWidth(), ClientHeight()}, ClassicFrame, HasMenuBar()).height;
}

// The page draws the classic frame itself, so the client area is the classic one.
void WebForm::SetSize(std::int32_t width, std::int32_t height) {
  const Size client = ClientSizeOf({width, height}, ClassicFrame, HasMenuBar());
  ResizeClient({std::max(client.width, 0), std::max(client.height, 0)});
}

// What the page laid out; after the window has gone, the image's size it last had.
std::int32_t WebForm::ClientWidth() const {
  return destroyed_ ? canvas_.ClientWidth() : web_form_client_width(id_);
}

std::int32_t WebForm::ClientHeight() const {
  return destroyed_ ? canvas_.ClientHeight() : web_form_client_height(id_);
}

// A resized window is repainted once the program next waits, as a platform repaints it.
void WebForm::ResizeClient(Size client) {
  if (destroyed_ ||
      (client.width == canvas_.ClientWidth() && client.height == canvas_.ClientHeight())) {
    return;
  }
  web_form_set_client_size(id_, client.width, client.height);
  canvas_.Fit(client.width, client.height);
  if (visible_) {
    web_post_event(PagePaint, id_);
  }
}

std::int32_t WebForm::Left() const {
  return destroyed_ ? left_ : web_form_left(id_);
}

std::int32_t WebForm::Top() const {
  return destroyed_ ? top_ : web_form_top(id_);
}

void WebForm::SetPosition(std::int32_t left, std::int32_t top) {
  left_ = left;
  top_ = top;
  if (!destroyed_) {
    web_form_set_position(id_, left, top);
  }
}

Rect WebForm::WorkArea() const {
  std::int32_t area[4] = {};
  web_work_area(area);
  return {area[0], area[1], area[2], area[3]};
}

// A hidden window gets no paint event.
void WebForm::Repaint() {
  if (visible_ && !destroyed_) {
    PaintNow();
  }
}

// The whole client area is erased in its own colour before the paint event draws.
void WebForm::PaintNow() {
  const WebCanvas::PaintScope scope(canvas_);
  canvas_.Image().Fill(canvas_.Background());
  if (onPaint) {
    onPaint(canvas_);
  }
}

void WebForm::Close() {
  if (destroyed_) {
    return;
  }
  if (showingModal_) {
    showingModal_ = false;  // the modal loop ends and hides the form
  } else if (isMainForm_) {
    DestroyWindow();
  } else {
    visible_ = false;
    web_form_hide(id_);
  }
}

void WebForm::ShowModal() {
  if (destroyed_ || showingModal_) {
    return;
  }
  showingModal_ = true;
  const std::vector<std::int32_t> disabled = application_.DisableFormsBut(this);
  enabled_ = true;
  visible_ = true;
  web_form_show(id_, 1);
  web_post_event(PagePaint, id_);
  while (showingModal_ && !destroyed_) {
    application_.DispatchNext();
  }
  showingModal_ = false;
  application_.Enable(disabled);
  if (!destroyed_) {
    visible_ = false;
    web_form_hide(id_);
  }
}

void WebForm::Show() {
  if (destroyed_) {
    return;
  }
  visible_ = true;
  web_form_show(id_, 0);
  web_post_event(PagePaint, id_);
}

void WebForm::BecomeMainForm() {
  isMainForm_ = true;
  web_form_set_main(id_);
}

void WebForm::OnPageEvent(const PageEvent& event) {
  if (destroyed_) {
    return;
  }
  switch (event.kind) {
    case PageMouseDown:
      if (enabled_ && onMouseDown) {
        onMouseDown(ButtonOf(event.button), event.x, event.y);
      }
      return;
    case PageMouseUp:
      if (enabled_ && onMouseUp) {
        onMouseUp(ButtonOf(event.button), event.x, event.y);
      }
      return;
    case PageCloseBox:
      if (enabled_) {
        Close();
      }
      return;
    case PagePaint:
      Repaint();
      return;
    default:
      return;
  }
}

template <typename Control, typename Design>
Control& WebForm::Keep(const Design& design) {
  auto control = std::make_unique<Control>(id_, application_.NewId(), design);
  Control& kept = *control;
  controls_.push_back(std::move(control));
  return kept;
}

Button& WebForm::AddButton(const ButtonDesign& design) {
  auto button = std::make_unique<WebButton>(*this, application_.NewId(), design);
  Button& kept = *button;
  controls_.push_back(std::move(button));
  return kept;
}

Panel& WebForm::AddPanel(const PanelDesign& design) {
  return Keep<WebPanel>(design);
}

Label& WebForm::AddLabel(const LabelDesign& design) {
  return Keep<WebLabel>(design);
}

Edit& WebForm::AddEdit(const EditDesign& design) {
  return Keep<WebEdit>(design);
}

// The menu bar takes its height from the window, not from the client area.
MenuItem& WebForm::AddMenu(const std::string& caption) {
  return *menus_.emplace_back(std::make_unique<WebMenuItem>(*this, 0, caption, false));
}

}  // namespace sotomin::ui::web
