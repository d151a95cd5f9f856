#pragma once

#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSize>
#include <QWidget>

#include <memory>
#include <vector>

#include "ui/native.h"
#include "ui/qt/qt_canvas.h"
#include "ui/qt/qt_menu.h"
#include "ui/widgets.h"

namespace sotomin::ui::qt {

// A top-level window: the menu bar at its top and the client area below it, a widget of the
// design's client size whatever frame the window manager draws; the controls live in the client
// area. An owned form's window is a Qt child window of its owner's, so that the window manager
// keeps it above the owner and a modal showing blocks the owner alone.
class QtForm final : public native::Window {
 public:
  QtForm(native::WindowEvents& events, const FormDesign& design, QtForm* owner);
  ~QtForm() override;
  QtForm(const QtForm&) = delete;
  QtForm& operator=(const QtForm&) = delete;

  QWidget& Window();
  QWidget& ClientArea();
  // Null until the first drop-down is added.
  QMenuBar* MenuBar() { return menuBar_; }
  // Shows the window where it stands, with the focus on its first control.
  void Show();

  // Hides the window; the widget goes with this object.
  void Destroy() override;
  Size ClientSize() const override;
  void SetClientSize(Size client) override;
  Point Position() const override;
  void SetPosition(Point position) override;
  Rect WorkArea() const override;
  // A modal showing blocks the owner (Qt's window modality), or every window without one.
  void Show(Showing showing) override;
  void Hide() override;
  // Qt's window modality and the task-modal boxes' application modality keep the input from the
  // windows they block; a disabled widget would be drawn greyed.
  void SetEnabled(bool) override {}
  void Repaint() override;
  sotomin::Canvas& Canvas() override { return *canvas_; }
  std::unique_ptr<Button> AddButton(const ButtonDesign& design) override;
  std::unique_ptr<Panel> AddPanel(const PanelDesign& design) override;
  std::unique_ptr<Label> AddLabel(const LabelDesign& design) override;
  std::unique_ptr<Edit> AddEdit(const EditDesign& design) override;
  native::MenuItem& AddMenu(const std::string& caption, ui::MenuItem& item) override;
  void DescribeCanvas(const std::string& name, const std::string& description) override;

 private:
  class FormWindow;
  class ClientWidget;

  std::int32_t MenuBarHeight(std::int32_t width) const;
  void ApplySizeAnew();
  // The window's size, of the menu bar and the client area together; a fixed frame's is its
  // minimum and maximum too, which the player cannot drag past.
  void ResizeWindow(QSize size);
  // Lays the menu bar and the client area out over the window's present size, and fits the
  // canvas's buffer to the client area.
  void PlaceChildren();
  void PressDefaultButton();
  void FocusFirstControl();

  native::WindowEvents& events_;
  bool fixedFrame_;
  FormWindow* window_;
  ClientWidget* client_;
  QMenuBar* menuBar_ = nullptr;
  QWidget* graphic_ = nullptr;  // made when the canvas is first described
  std::unique_ptr<QtCanvas> canvas_;
  std::vector<QWidget*> tabOrder_;
  QPointer<QPushButton> defaultButton_;
  std::vector<std::unique_ptr<QtMenuItem>> menus_;
};

// The Qt objects behind a form and a menu item of the widget layer.
QtForm& QtFormOf(const ui::Form& form);
QtMenuItem& QtMenuItemOf(const ui::MenuItem& item);

}  // namespace sotomin::ui::qt
