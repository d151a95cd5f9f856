#pragma once

#include <QEventLoop>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <memory>
#include <vector>

#include "ui/qt/qt_canvas.h"
#include "ui/qt/qt_menu.h"
#include "ui/widgets.h"

namespace sotomin::ui::qt {

// A top-level window: the menu bar at its top and the client area below it, a widget of the
// design's client size whatever frame the window manager draws; the controls live in the client
// area. An owned form's window is a Qt child window of its owner's, so that the window manager
// keeps it above the owner and a modal showing blocks the owner alone.
class QtForm final : public Form {
 public:
  QtForm(Application& application, const FormDesign& design, QtForm* owner);
  // Ends the window (the owned forms' first), raising onDestroy if its close has not.
  ~QtForm() override;
  QtForm(const QtForm&) = delete;
  QtForm& operator=(const QtForm&) = delete;

  QWidget& Window();
  QWidget& ClientArea();
  // Null until the first drop-down is added.
  QMenuBar* MenuBar() { return menuBar_; }
  bool WindowGone() const { return gone_; }
  // Makes this the main form: its close ends `loop`, the application's message loop.
  void BecomeMain(QEventLoop* loop) { runLoop_ = loop; }
  // Shows the window where it stands, with the focus on its first control.
  void Show();

  std::string Caption() const override;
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
  sotomin::Canvas& Canvas() override { return *canvas_; }
  void Close() override;
  void ShowModal() override;
  Button& AddButton(const ButtonDesign& design) override;
  Panel& AddPanel(const PanelDesign& design) override;
  Label& AddLabel(const LabelDesign& design) override;
  Edit& AddEdit(const EditDesign& design) override;
  MenuItem& AddMenu(const std::string& caption) override;

 private:
  class FormWindow;
  class ClientWidget;

  Size ClientSize() const;
  void SetClientSize(Size client);
  std::int32_t MenuBarHeight(std::int32_t width) const;
  // Lays the menu bar and the client area out over the window's present size.
  void PlaceChildren();
  // A buffer of the client area's size at the device pixel ratio in force.
  void FitBuffer();
  // Erases the buffer and runs the paint event into it.
  void PaintBuffer();
  void PressDefaultButton();
  void FocusFirstControl();
  void EndWindow();
  void LeaveOwner();

  Application& application_;
  QtForm* owner_;
  std::vector<QtForm*> owned_;
  bool fixedFrame_;
  FormWindow* window_;
  ClientWidget* client_;
  QMenuBar* menuBar_ = nullptr;
  std::unique_ptr<QtCanvas> canvas_;
  bool bufferStale_ = true;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<QWidget*> tabOrder_;
  QPointer<QPushButton> defaultButton_;
  std::vector<std::unique_ptr<QtMenuItem>> menus_;
  QEventLoop* runLoop_ = nullptr;
  QEventLoop* modalLoop_ = nullptr;
  bool gone_ = false;
};

}  // namespace sotomin::ui::qt
