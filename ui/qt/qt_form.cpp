#include "ui/qt/qt_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <QString>

#include <algorithm>
#include <optional>
#include <utility>

#include "ui/qt/qt_controls.h"
#include "ui/qt/qt_font.h"
#include "ui/qt/qt_handler.h"
#include "ui/qt/qt_x11_frame.h"

namespace sotomin::ui::qt {
namespace {

Qt::WindowFlags FrameFlags(const FormDesign& design, bool owned) {
  Qt::WindowFlags flags = (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint;
  if (design.minimizeBox) {
    flags |= Qt::WindowMinimizeButtonHint;
  }
  if (design.maximizeBox && !design.fixedFrame) {
    flags |= Qt::WindowMaximizeButtonHint;
  }
  return flags;
}

std::optional<QIcon> IconOf(const IconImages& icon) {
  QPixmap pixmap;
  if (icon.png.empty() ||
      !pixmap.loadFromData(icon.png.data(), static_cast<uint>(icon.png.size()), "PNG")) {
    return std::nullopt;
  }
  return QIcon(pixmap);
}

std::optional<MouseButton> ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

template <typename Control>
Control& Keep(std::vector<std::unique_ptr<sotomin::ui::Control>>& controls,
              std::unique_ptr<Control> control) {
  Control& kept = *control;
  controls.push_back(std::move(control));
  return kept;
}

}  // namespace

// The top-level widget: the window manager's close box and Enter for the default button.
class QtForm::FormWindow final : public QWidget {
 public:
  FormWindow(QtForm& form, QWidget* ownerWindow, Qt::WindowFlags flags)
      : QWidget(ownerWindow, flags), form_(form) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    // The form decides: the main form's window goes, any other is hidden.
    event->ignore();
    Guarded(form_.application_, [this] { form_.Close(); });
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      form_.PressDefaultButton();
      return;
    }
    QWidget::keyPressEvent(event);
  }

  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    form_.PlaceChildren();
  }

 private:
  QtForm& form_;
};

// The client area: shows the canvas's buffer and reports the mouse. Qt sends a release to the
// widget that had the press wherever the pointer is by then, in its coordinates; a second press
// in quick succession comes as a double click, which QWidget turns back into a press.
class QtForm::ClientWidget final : public QWidget {
 public:
  ClientWidget(QtForm& form, QWidget& window) : QWidget(&window), form_(form) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  // The paint's region clips the copy.
  void paintEvent(QPaintEvent* event) override {
    form_.FitBuffer();
    if (form_.bufferStale_) {
      form_.PaintBuffer();
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), form_.canvas_->Buffer());
    form_.canvas_->Shown(event->region());
  }

  void mousePressEvent(QMouseEvent* event) override { Report(form_.onMouseDown, *event); }
  void mouseReleaseEvent(QMouseEvent* event) override { Report(form_.onMouseUp, *event); }

 private:
  template <typename Handler>
  void Report(const Handler& handler, const QMouseEvent& event) {
    const std::optional<MouseButton> button = ButtonOf(event.button());
    if (!button || form_.gone_) {
      return;
    }
    const QPoint position = event.position().toPoint();
    RunHandler(form_.application_, handler, *button, position.x(), position.y());
  }

  QtForm& form_;
};

QtForm::QtForm(Application& application, const FormDesign& design, QtForm* owner)
    : application_(application),
      owner_(owner),
      fixedFrame_(design.fixedFrame),
      window_(new FormWindow(*this, owner != nullptr ? owner->window_ : nullptr,
                             FrameFlags(design, owner != nullptr))),
      client_(new ClientWidget(*this, *window_)) {
  if (owner_ != nullptr) {
    owner_->owned_.push_back(this);
  }
  const QFont font = DesignFont(design.font);
  window_->setFont(font);
  window_->setWindowTitle(QString::fromStdString(design.caption));
  if (const std::optional<QIcon> icon = IconOf(design.icon)) {
    window_->setWindowIcon(*icon);
    // Message boxes and the task bar show the application's icon.
    QApplication::setWindowIcon(*icon);
  }
  canvas_ = std::make_unique<QtCanvas>(*client_, font);
  window_->move(design.left, design.top);
  SetClientSize({design.clientWidth, design.clientHeight});
  // Once moved: the native window made now places its frame, not its client area, there.
  if (!design.minimizeBox && !design.maximizeBox) {
    AskForCloseBoxAlone(*window_);
  }
}

QtForm::~QtForm() {
  EndWindow();
  // The owned windows leave this one's before Qt would delete them with it.
  for (QtForm* owned : owned_) {
    owned->LeaveOwner();
  }
  if (owner_ != nullptr) {
    std::erase(owner_->owned_, this);
  }
  delete window_;
}

QWidget& QtForm::Window() {
  return *window_;
}

QWidget& QtForm::ClientArea() {
  return *client_;
}

void QtForm::LeaveOwner() {
  owner_ = nullptr;
  window_->setParent(nullptr);
}

void QtForm::EndWindow() {
  if (gone_) {
    return;
  }
  for (QtForm* owned : owned_) {
    owned->EndWindow();
  }
  gone_ = true;
  canvas_->Disconnect();
  window_->hide();
  if (modalLoop_ != nullptr) {
    modalLoop_->quit();
  }
  RunHandler(application_, onDestroy);
  if (runLoop_ != nullptr) {
    runLoop_->quit();
  }
}

void QtForm::Show() {
  if (gone_) {
    return;
  }
  window_->show();
  FocusFirstControl();
}

void QtForm::FocusFirstControl() {
  const auto first = std::find_if(tabOrder_.begin(), tabOrder_.end(), [](const QWidget* widget) {
    return widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) != 0;
  });
  if (first == tabOrder_.end()) {
    return;
  }
  (*first)->setFocus(Qt::TabFocusReason);
  // The window may not be active yet, and Qt selects an edit's text only for a focus that the
  // keyboard gave.
  if (auto* edit = qobject_cast<QLineEdit*>(*first)) {
    edit->selectAll();
  }
}

void QtForm::PressDefaultButton() {
  if (defaultButton_ != nullptr && defaultButton_->isEnabled() && defaultButton_->isVisible()) {
    defaultButton_->click();
  }
}

std::string QtForm::Caption() const {
  return window_->windowTitle().toStdString();
}

Size QtForm::ClientSize() const {
  return {client_->width(), client_->height()};
}

std::int32_t QtForm::Width() const {
  return OuterSizeOf(ClientSize(), ClassicFrame, menuBar_ != nullptr).width;
}

std::int32_t QtForm::Height() const {
  return OuterSizeOf(ClientSize(), ClassicFrame, menuBar_ != nullptr).height;
}

void QtForm::SetSize(std::int32_t width, std::int32_t height) {
  SetClientSize(ClientSizeOf({width, height}, ClassicFrame, menuBar_ != nullptr));
}

std::int32_t QtForm::ClientWidth() const {
  return client_->width();
}

std::int32_t QtForm::ClientHeight() const {
  return client_->height();
}

std::int32_t QtForm::MenuBarHeight(std::int32_t width) const {
  return menuBar_ != nullptr ? menuBar_->heightForWidth(width) : 0;
}

void QtForm::SetClientSize(Size client) {
  const QSize outer(std::max(client.width, 0),
                    std::max(client.height, 0) + MenuBarHeight(client.width));
  if (fixedFrame_) {
    window_->setFixedSize(outer);
  } else {
    window_->resize(outer);
  }
  PlaceChildren();
}

void QtForm::PlaceChildren() {
  const QSize size = window_->size();
  const std::int32_t menuHeight = std::min(MenuBarHeight(size.width()), size.height());
  if (menuBar_ != nullptr) {
    menuBar_->setGeometry(0, 0, size.width(), menuHeight);
  }
  client_->setGeometry(0, menuHeight, size.width(), size.height() - menuHeight);
  FitBuffer();
}

// The ratio in force is read at every paint: the window may have gone to another screen.
void QtForm::FitBuffer() {
  if (canvas_->Fit(client_->size(), client_->devicePixelRatioF())) {
    bufferStale_ = true;
  }
}

std::int32_t QtForm::Left() const {
  return window_->frameGeometry().x();
}

std::int32_t QtForm::Top() const {
  return window_->frameGeometry().y();
}

void QtForm::SetPosition(std::int32_t left, std::int32_t top) {
  window_->move(left, top);
}

Rect QtForm::WorkArea() const {
  const QScreen* screen = window_->screen();
  if (screen == nullptr) {
    return {};
  }
  const QRect available = screen->availableGeometry();
  // What the real frame and menu bar take beyond the client area. Until the window manager has
  // framed the window, the classic frame stands for its frame: a window placed before it is
  // shown, by a size read then, would otherwise reach past the screen's edge by its frame.
  QSize frame = window_->frameGeometry().size() - window_->geometry().size();
  if (frame.isEmpty()) {
    frame = QSize(ClassicFrame.left + ClassicFrame.right, ClassicFrame.top + ClassicFrame.bottom);
  }
  const std::int32_t menuHeight = MenuBarHeight(ClientWidth());
  const Size outer = OuterSizeOf(
      {available.width() - frame.width(), available.height() - frame.height() - menuHeight},
      ClassicFrame, menuBar_ != nullptr);
  return {available.x(), available.y(), outer.width, outer.height};
}

void QtForm::PaintBuffer() {
  FitBuffer();
  canvas_->Erase();
  {
    const QtCanvas::Batch batch(*canvas_);
    RunHandler(application_, onPaint, *canvas_);
  }
  bufferStale_ = false;
}

void QtForm::Repaint() {
  if (gone_) {
    return;
  }
  PaintBuffer();
  client_->repaint();
}

void QtForm::Close() {
  if (gone_) {
    return;
  }
  if (modalLoop_ != nullptr) {
    modalLoop_->quit();  // the showing hides the window once its loop has ended
  } else if (runLoop_ != nullptr) {
    EndWindow();
  } else {
    window_->hide();
  }
}

void QtForm::ShowModal() {
  if (gone_ || modalLoop_ != nullptr) {
    return;
  }
  // Modality is read when a window is shown.
  window_->setWindowModality(owner_ != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  QEventLoop loop;
  modalLoop_ = &loop;
  Show();
  const QPointer<QWidget> window = window_;
  loop.exec(QEventLoop::DialogExec);
  if (window == nullptr) {
    return;  // the form went while it was up
  }
  modalLoop_ = nullptr;
  window_->hide();
  window_->setWindowModality(Qt::NonModal);
}

Button& QtForm::AddButton(const ButtonDesign& design) {
  auto& button = Keep(controls_, std::make_unique<QtButton>(application_, *client_, design));
  tabOrder_.push_back(&button.Widget());
  if (design.isDefault) {
    defaultButton_ = &button.Widget();
  }
  return button;
}

Panel& QtForm::AddPanel(const PanelDesign& design) {
  return Keep(controls_, std::make_unique<QtPanel>(*client_, design));
}

Label& QtForm::AddLabel(const LabelDesign& design) {
  return Keep(controls_, std::make_unique<QtLabel>(*client_, design));
}

Edit& QtForm::AddEdit(const EditDesign& design) {
  auto& edit = Keep(controls_, std::make_unique<QtEdit>(*client_, design));
  tabOrder_.push_back(&edit.Widget());
  return edit;
}

MenuItem& QtForm::AddMenu(const std::string& caption) {
  const Size client = ClientSize();
  if (menuBar_ == nullptr) {
    menuBar_ = new QMenuBar(window_);
    // In the window, not in a desktop's global menu: the client area lies below it.
    menuBar_->setNativeMenuBar(false);
  }
  auto& menu = *menus_.emplace_back(std::make_unique<QtMenuItem>(application_, *menuBar_, caption));
  // The client area keeps its size: the window grows by the menu bar.
  SetClientSize(client);
  menuBar_->show();
  return menu;
}

}  // namespace sotomin::ui::qt
