/*
 * Builds a form and its controls as page elements and turns the page's events into calls on the
 * program's window events. Each element is created under its own number; the form, buttons and
 * menu items also register with the application, because they receive events. Showing or resizing
 * a visible form does not call the program's Paint directly: it fits the buffer and queues
 * PagePaint, which comes back through OnPageEvent to Repaint. The visible_ flag decides both
 * whether the buffer keeps its pixels and whether painting happens at all.
 */
#include "ui/web/web_form.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "ui/form_core.h"
#include "ui/web/web_application.h"

namespace sotomin::ui::web {
namespace {

// The client area's colour where the program draws nothing: the button face.
constexpr TColor ClientBackground = 0x00F0F0F0;

// A number other than the middle or right button's counts as the left button.
MouseButton ButtonOf(std::int32_t pageButton) {
  switch (pageButton) {
    case PageMiddleButton:
      return MouseButton::Middle;
    case PageRightButton:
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
  // The destructor undoes this registration through the same form, so the form and its application
  // must outlive the button.
  form_.Application().Listen(id, *this);
}

WebButton::~WebButton() {
  form_.Application().Forget(Id());
}

void WebButton::OnPageEvent(const PageEvent& event) {
  if (event.kind == PageClick) {
    form_.Events().Click(*this);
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

// Names an edit or a button by this label; for a control of another type both casts give null and
// nothing changes.
void WebLabel::SetFocusControl(Control& control) {
  if (const auto* edit = dynamic_cast<const WebEdit*>(&control)) {
    web_control_name_by(edit->Id(), Id());
  } else if (const auto* button = dynamic_cast<const WebButton*>(&control)) {
    web_control_name_by(button->Id(), Id());
  }
}

WebEdit::WebEdit(std::int32_t form, std::int32_t id, const EditDesign& design)
    : WebControl(id, design.bounds), lastText_(design.text) {
  const Rect& b = design.bounds;
  web_control_create(form, id, PageEdit, b.left, b.top, b.width, b.height, design.text.c_str(), "",
                     design.numeric ? PageNumericEdit : 0);
}

// Asks the page each time, since the player may have typed since the last call. The page's buffer
// is copied and then freed here. When the page returns null, the answer is the text last read or
// set.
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

// A null item makes this a separator, which is still numbered and registered but ignores commands.
WebMenuItem::WebMenuItem(WebForm& form, std::int32_t parent, const std::string& caption,
                         ui::MenuItem* item)
    : form_(form), id_(form.Application().NewId()), item_(item) {
  web_menu_add(form.Id(), parent, id_, caption.c_str(), item == nullptr ? 1 : 0);
  form_.Application().Listen(id_, *this);
}

WebMenuItem::~WebMenuItem() {
  form_.Application().Forget(id_);
}

void WebMenuItem::SetChecked(bool checked) {
  web_menu_set_checked(id_, checked ? 1 : 0);
}

native::MenuItem& WebMenuItem::AddCommand(const std::string& caption, ui::MenuItem& item) {
  // Each item is held by its own pointer, so the reference returned here and the address
  // registered with Listen stay valid as more items are added. This item's number is the parent of
  // the new one.
  return *items_.emplace_back(std::make_unique<WebMenuItem>(form_, id_, caption, &item));
}

native::MenuItem& WebMenuItem::AddSeparator() {
  return *items_.emplace_back(std::make_unique<WebMenuItem>(form_, id_, "-", nullptr));
}

void WebMenuItem::OnPageEvent(const PageEvent& event) {
  if (event.kind == PageCommand && item_ != nullptr) {
    form_.Events().Choose(*item_);
  }
}

// The canvas is constructed from id_, so id_ must stay declared before canvas_ in the class:
// members are initialised in order of declaration, not in the order written here.
WebForm::WebForm(WebApplication& application, const FormDesign& design,
                 native::WindowEvents& events)
    : application_(application),
      events_(events),
      id_(application.NewId()),
      canvas_(id_, ClientBackground) {
  web_form_create(id_, design.caption.c_str(), design.clientWidth, design.clientHeight, design.left,
                  design.top, design.font.family.c_str(), design.font.pixelHeight,
                  design.icon.png.data(), static_cast<std::int32_t>(design.icon.png.size()));
  application_.Listen(id_, *this);
}

WebForm::~WebForm() {
  // After Destroy the number is already gone from the map, and erasing it again does nothing.
  application_.Forget(id_);
}

// Its elements leave the page; the events left queued for it are dropped.
void WebForm::Destroy() {
  // With the flag cleared, a later Repaint or SetClientSize neither paints nor queues a paint for
  // the removed form.
  visible_ = false;
  application_.Forget(id_);
  web_form_destroy(id_);
}

Size WebForm::ClientSize() const {
  return {web_form_client_width(id_), web_form_client_height(id_)};
}

void WebForm::SetClientSize(Size client) {
  // An unchanged size returns here, so it costs no new buffer and queues no paint.
  if (client == ClientSize()) {
    return;
  }
  // The buffer first: refused, it throws and leaves the window as it was.
  FitCanvas(client);
  web_form_set_client_size(id_, client.width, client.height);
  if (visible_) {
    canvas_.Flush();
    // Painting waits its turn in the queue, so a resize made inside a handler does not call the
    // program's Paint from within that handler.
    web_post_event(PagePaint, id_);
  }
}

// The buffer at the client area's size. A hidden window's is painted whole by the paint that
// showing it brings: what it held is never seen, and is not kept. A window is made hidden, and
// takes a buffer once it is sized or shown.
void WebForm::FitCanvas(Size client) {
  canvas_.Fit(client.width, client.height,
              visible_ ? RasterCanvas::Keeping::SharedPixels : RasterCanvas::Keeping::Nothing);
}

Point WebForm::Position() const {
  return {web_form_left(id_), web_form_top(id_)};
}

void WebForm::SetPosition(Point position) {
  web_form_set_position(id_, position.x, position.y);
}

// The visible part of the page: the page draws the classic frame and menu bar.
Rect WebForm::WorkArea() const {
  std::int32_t area[4] = {};
  web_work_area(area);
  return {area[0], area[1], area[2], area[3]};
}

// The page's icon is the main window's.
void WebForm::Show(Showing showing) {
  if (showing == Showing::Main) {
    web_form_set_main(id_);
  }
  ShowOnPage(showing == Showing::Modal);
}

void WebForm::ShowOnPage(bool modal) {
  // Must come before visible_ is set: for a form that was hidden, FitCanvas then keeps nothing of
  // the old buffer. A form shown again while visible keeps the shared pixels.
  FitCanvas(ClientSize());
  visible_ = true;
  web_form_show(id_, modal ? 1 : 0);
  web_post_event(PagePaint, id_);
}

void WebForm::Hide() {
  // A PagePaint still queued for the form will reach Repaint, which then does nothing.
  visible_ = false;
  web_form_hide(id_);
}

// A hidden window gets no paint event.
void WebForm::Repaint() {
  if (visible_) {
    canvas_.Repaint([this](sotomin::Canvas& canvas) { events_.Paint(canvas); });
  }
}

void WebForm::OnPageEvent(const PageEvent& event) {
  switch (event.kind) {
    case PageMouseDown:
      events_.MouseDown(ButtonOf(event.button), event.x, event.y);
      return;
    case PageMouseUp:
      events_.MouseUp(ButtonOf(event.button), event.x, event.y);
      return;
    case PageCloseBox:
      // The form stays as it is here; whether it closes is up to the receiver of the request.
      events_.CloseRequest();
      return;
    case PagePaint:
      Repaint();
      return;
    // Other kinds, such as a click or a menu command, are handled by the elements registered for
    // them, so the form ignores them.
    default:
      return;
  }
}

std::unique_ptr<Button> WebForm::AddButton(const ButtonDesign& design) {
  // A button takes the whole form, since it registers with the form's application and reports
  // clicks to its events. Panels, labels and edits receive no events and need only the form's
  // number.
  return std::make_unique<WebButton>(*this, application_.NewId(), design);
}

std::unique_ptr<Panel> WebForm::AddPanel(const PanelDesign& design) {
  return std::make_unique<WebPanel>(id_, application_.NewId(), design);
}

std::unique_ptr<Label> WebForm::AddLabel(const LabelDesign& design) {
  return std::make_unique<WebLabel>(id_, application_.NewId(), design);
}

std::unique_ptr<Edit> WebForm::AddEdit(const EditDesign& design) {
  return std::make_unique<WebEdit>(id_, application_.NewId(), design);
}

// The menu bar takes its height from the window, not from the client area.
native::MenuItem& WebForm::AddMenu(const std::string& caption, ui::MenuItem& item) {
  // Parent 0 puts the item in the menu bar itself; commands are then added through the reference
  // returned, which the form keeps ownership of.
  return *menus_.emplace_back(std::make_unique<WebMenuItem>(*this, 0, caption, &item));
}

void WebForm::DescribeCanvas(const std::string& name, const std::string& description) {
  web_form_describe_canvas(id_, name.c_str(), description.c_str());
}

WebForm& WebFormOf(const ui::Form& form) {
  // The cast is to a reference, so a form whose native window is not a WebForm throws
  // std::bad_cast instead of giving null.
  return dynamic_cast<WebForm&>(NativeOf(form));
}

WebMenuItem& WebMenuItemOf(const ui::MenuItem& item) {
  return dynamic_cast<WebMenuItem&>(NativeOf(item));
}

}  // namespace sotomin::ui::web
