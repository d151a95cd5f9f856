#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
  // The player's click; a disabled form drops it.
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

class WebMenuItem final : public MenuItem, public PageTarget {
 public:
  // A drop-down of the menu bar has parent 0.
  WebMenuItem(WebForm& form, std::int32_t parent, std::string caption, bool separator);
  ~WebMenuItem() override;
  WebMenuItem(const WebMenuItem&) = delete;
  WebMenuItem& operator=(const WebMenuItem&) = delete;

  std::int32_t Id() const { return id_; }

  std::string Caption() const override { return caption_; }
  bool Checked() const override { return checked_; }
  void SetChecked(bool checked) override;
  MenuItem& Add(const std::string& caption) override;
  MenuItem& AddSeparator() override;
  // The player's choice of this item; a disabled form drops it.
  void OnPageEvent(const PageEvent& event) override;

 private:
  MenuItem& AddItem(const std::string& caption, bool separator);

  WebForm& form_;
  std::int32_t id_;
  std::string caption_;
  bool checked_ = false;
  std::vector<std::unique_ptr<WebMenuItem>> items_;
};

// A window as page elements: a frame with its caption and close box, the menu bar, and the
// client area, a canvas with the controls over it.
class WebForm final : public Form, public PageTarget {
 public:
  WebForm(WebApplication& application, const FormDesign& design, WebForm* owner);
  ~WebForm() override;
  WebForm(const WebForm&) = delete;
  WebForm& operator=(const WebForm&) = delete;

  std::string Caption() const override { return caption_; }
  std::int32_t Width() const override;
  std::int32_t Height() const override;
  void SetSize(std::int32_t width, std::int32_t height) override;
  std::int32_t ClientWidth() const override;
  std::int32_t ClientHeight() const override;
  std::int32_t Left() const override;
  std::int32_t Top() const override;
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

  // Puts the form on the page, as the event loop does with the main form.
  void Show();
  void BecomeMainForm();

  std::int32_t Id() const { return id_; }
  WebApplication& Application() const { return application_; }
  const WebForm* Owner() const { return owner_; }
  bool Destroyed() const { return destroyed_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool HasMenuBar() const { return !menus_.empty(); }

  void OnPageEvent(const PageEvent& event) override;

 private:
  void DestroyWindow();
  void ResizeClient(Size client);
  void PaintNow();
  template <typename Control, typename Design>
  Control& Keep(const Design& design);

  WebApplication& application_;
  std::int32_t id_;
  std::string caption_;
  WebForm* owner_;
  std::int32_t left_;
  std::int32_t top_;
  WebCanvas canvas_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<std::unique_ptr<WebMenuItem>> menus_;
  bool visible_ = false;
  bool enabled_ = true;
  bool isMainForm_ = false;
  bool showingModal_ = false;
  bool destroyed_ = false;
};

}  // namespace sotomin::ui::web
