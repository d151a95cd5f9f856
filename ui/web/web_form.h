#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/native.h"
#include "ui/web/page.h"
#include "ui/web/web_canvas.h"
#include "ui/widgets.h"

namespace sotomin::ui::web {

class WebApplication;
class WebForm;

// What an event of the page is addressed to.
class PageTarget {
 public:
  virtual void OnPageEvent(const PageEvent& event) = 0;

 protected:
  ~PageTarget() = default;
};

// A control is an element of its form's client area, named by its number.
template <typename Base>
class WebControl : public Base {
 public:
  WebControl(std::int32_t id, Rect bounds) : id_(id), bounds_(bounds) {}

  std::int32_t Id() const { return id_; }
  Rect Bounds() const override { return bounds_; }
  void SetBounds(Rect bounds) override {
    bounds_ = bounds;
    web_control_set_bounds(id_, bounds.left, bounds.top, bounds.width, bounds.height);
  }

 private:
  std::int32_t id_;
  Rect bounds_;
};

class WebButton final : public WebControl<Button>, public PageTarget {
 public:
  WebButton(WebForm& form, std::int32_t id, const ButtonDesign& design);
  ~WebButton() override;
  WebButton(const WebButton&) = delete;
  WebButton& operator=(const WebButton&) = delete;

  std::string Caption() const override { return caption_; }
  // The player's click.
  void OnPageEvent(const PageEvent& event) override;

 private:
  WebForm& form_;
  std::string caption_;
};

class WebPanel final : public WebControl<Panel> {
 public:
  WebPanel(std::int32_t form, std::int32_t id, const PanelDesign& design);

  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& caption) override;
  std::string Hint() const override { return hint_; }

 private:
  std::string caption_;
  std::string hint_;
};

class WebLabel final : public WebControl<Label> {
 public:
  WebLabel(std::int32_t form, std::int32_t id, const LabelDesign& design);

  std::string Caption() const override { return caption_; }
  // The controls that take the focus, the ones a label can name.
  void SetFocusControl(Control& control) override;

 private:
  std::string caption_;
};

// The text lives in the page's element, where the player types it.
class WebEdit final : public WebControl<Edit> {
 public:
  WebEdit(std::int32_t form, std::int32_t id, const EditDesign& design);

  std::string Text() const override;
  void SetText(const std::string& text) override;

 private:
  // What the element held when it went with its form.
  mutable std::string lastText_;
};

// A drop-down of the menu bar (parent 0), or a command or a separator in one.
class WebMenuItem final : public native::MenuItem, public PageTarget {
 public:
  // `item`: the widget layer's item that the player's choice is reported as; null for a
  // separator.
  WebMenuItem(WebForm& form, std::int32_t parent, const std::string& caption, ui::MenuItem* item);
  ~WebMenuItem() override;
  WebMenuItem(const WebMenuItem&) = delete;
  WebMenuItem& operator=(const WebMenuItem&) = delete;

  std::int32_t Id() const { return id_; }

  void SetChecked(bool checked) override;
  native::MenuItem& AddCommand(const std::string& caption, ui::MenuItem& item) override;
  native::MenuItem& AddSeparator() override;
  // The player's choice of this item.
  void OnPageEvent(const PageEvent& event) override;

 private:
  WebForm& form_;
  std::int32_t id_;
  ui::MenuItem* item_;
  std::vector<std::unique_ptr<WebMenuItem>> items_;
};

// A window as page elements: a frame with its caption and close box, the menu bar, and the
// client area, a canvas with the controls over it. The page draws the classic frame itself.
class WebForm final : public native::Window, public PageTarget {
 public:
  WebForm(WebApplication& application, const FormDesign& design, native::WindowEvents& events);
  ~WebForm() override;
  WebForm(const WebForm&) = delete;
  WebForm& operator=(const WebForm&) = delete;

  void Destroy() override;
  // What the page laid out.
  Size ClientSize() const override;
  // A resized window is repainted once the program next waits, as a platform repaints it.
  void SetClientSize(Size client) override;
  Point Position() const override;
  void SetPosition(Point position) override;
  Rect WorkArea() const override;
  void Show(Showing showing) override;
  void Hide() override;
  // The shade over the page keeps the input from every window but the modal one, and the
  // windows from it while a task-modal box is up.
  void SetEnabled(bool) override {}
  void Repaint() override;
  sotomin::Canvas& Canvas() override { return canvas_; }
  std::unique_ptr<Button> AddButton(const ButtonDesign& design) override;
  std::unique_ptr<Panel> AddPanel(const PanelDesign& design) override;
  std::unique_ptr<Label> AddLabel(const LabelDesign& design) override;
  std::unique_ptr<Edit> AddEdit(const EditDesign& design) override;
  native::MenuItem& AddMenu(const std::string& caption, ui::MenuItem& item) override;
  void DescribeCanvas(const std::string& name, const std::string& description) override;

  std::int32_t Id() const { return id_; }
  WebApplication& Application() const { return application_; }
  native::WindowEvents& Events() const { return events_; }

  void OnPageEvent(const PageEvent& event) override;

 private:
  // How tests put a form on the page that no loop shows (tests/web/web_driver.cpp).
  friend struct WebFormTestAccess;

  // Puts the form on the page, modal or not, and has it painted.
  void ShowOnPage(bool modal);
  void FitCanvas(Size client);

  WebApplication& application_;
  native::WindowEvents& events_;
  std::int32_t id_;
  WebCanvas canvas_;
  std::vector<std::unique_ptr<WebMenuItem>> menus_;
  bool visible_ = false;
};

// The page's form behind a form of the widget layer.
WebForm& WebFormOf(const ui::Form& form);
WebMenuItem& WebMenuItemOf(const ui::MenuItem& item);

}  // namespace sotomin::ui::web
