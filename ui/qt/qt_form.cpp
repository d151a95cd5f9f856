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
#include <QShortcut>
#include <QShowEvent>
#include <QString>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

#include "ui/form_core.h"
#include "ui/qt/qt_accessible.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/qt_font.h"
#include "ui/qt/qt_wayland_area.h"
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

// F10 opens the first menu at its first item, as Linux desktops have it. (Alt pressed and released
// alone selects the bar's first menu as on Windows: Qt does that itself, and only for a key that
// really came from the keyboard.)
void OpenFirstMenuOnF10(QWidget& window, QMenuBar& bar) {
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
  QObject::connect(f10, &QShortcut::activated, &bar, [&bar] {
    const QList<QAction*> menus = bar.actions();
    if (menus.isEmpty() || menus.first()->menu() == nullptr) {
      return;
    }
    bar.setActiveAction(menus.first());
    QMenu& menu = *menus.first()->menu();
    const QList<QAction*> items = menu.actions();
    const auto first = std::find_if(items.begin(), items.end(),
                                    [](const QAction* item) { return !item->isSeparator(); });
    if (first != items.end()) {
      menu.setActiveAction(*first);
    }
  });
}

}  // namespace

// The top-level widget: the window manager's close box and Enter for the default button.
class QtForm::FormWindow final : public AccessibleWindow {
 public:
  FormWindow(QtForm& form, QWidget* ownerWindow, Qt::WindowFlags flags)
      : AccessibleWindow(ownerWindow, flags), form_(form) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    // The form decides: the main form's window goes, any other is hidden.
    event->ignore();
    form_.events_.CloseRequest();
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

  // Moved to a screen of another ratio, the native window would keep the size and the size hints
  // that it had in the old screen's pixels, and show a part of its client area.
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    QWindow* native = windowHandle();
    if (native != nullptr && native != followedWindow_) {
      followedWindow_ = native;
      QObject::connect(native, &QWindow::screenChanged, this, [this] { form_.ApplySizeAnew(); });
    }
  }

  // A click on a window that a modal one blocks makes it the active one: a Wayland compositor
  // raises it over the modal window and gives it the keyboard. The modal window takes both back,
  // as an X window manager keeps a dialog above the window it blocks.
  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) {
      return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != this && Blocks(*modal)) {
      QMetaObject::invokeMethod(
          modal, [modal] { BringToFront(*modal); }, Qt::QueuedConnection);
    }
  }

 private:
  // An application-modal window blocks every other; a window-modal one its owner.
  bool Blocks(const QWidget& modal) const {
    return modal.windowModality() == Qt::ApplicationModal ||
           (modal.parentWidget() != nullptr && modal.parentWidget()->window() == this);
  }

  // A Wayland client can neither raise a window nor, under every compositor, give it the
  // keyboard: shown anew, the window is mapped above the others with the keyboard, where the
  // compositor places it. Its modal loop waits on: it is the program's, not Qt's.
  static void BringToFront(QWidget& window) {
    if (OnWayland()) {
      window.hide();
      window.show();
    } else {
      window.raise();
      window.activateWindow();
    }
  }

  QtForm& form_;
  QWindow* followedWindow_ = nullptr;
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
  void paintEvent(QPaintEvent*) override {
    form_.canvas_->Refresh([this](sotomin::Canvas& canvas) { form_.events_.Paint(canvas); });
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), form_.canvas_->Buffer());
  }

  void mousePressEvent(QMouseEvent* event) override { Report(*event, true); }
  void mouseReleaseEvent(QMouseEvent* event) override { Report(*event, false); }

 private:
  void Report(const QMouseEvent& event, bool pressed) {
    const std::optional<MouseButton> button = ButtonOf(event.button());
    if (!button) {
      return;
    }
    const QPoint at = event.position().toPoint();
    if (pressed) {
      form_.events_.MouseDown(*button, at.x(), at.y());
    } else {
      form_.events_.MouseUp(*button, at.x(), at.y());
    }
  }

  QtForm& form_;
};

QtForm::QtForm(native::WindowEvents& events, const FormDesign& design, QtForm* owner)
    : events_(events),
      fixedFrame_(design.fixedFrame),
      window_(new FormWindow(*this, owner != nullptr ? owner->window_ : nullptr,
                             FrameFlags(design, owner != nullptr))),
      client_(new ClientWidget(*this, *window_)) {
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

// The windows of the forms this one owns leave its window before Qt would delete them with it.
QtForm::~QtForm() {
  const QObjectList children = window_->children();
  for (QObject* child : children) {
    if (auto* owned = dynamic_cast<FormWindow*>(child)) {
      owned->setParent(nullptr);
    }
  }
  delete window_;
}

QWidget& QtForm::Window() {
  return *window_;
}

QWidget& QtForm::ClientArea() {
  return *client_;
}

void QtForm::Destroy() {
  canvas_->Disconnect();
  window_->hide();
}

void QtForm::Show() {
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

Size QtForm::ClientSize() const {
  return {client_->width(), client_->height()};
}

std::int32_t QtForm::MenuBarHeight(std::int32_t width) const {
  return menuBar_ != nullptr ? menuBar_->heightForWidth(width) : 0;
}

// A Wayland client can neither place its window nor read where it stands, and a compositor
// leaves a window that grows where it stood, reaching past the output's edge as it may. A shown
// window that grows is shown anew instead: the compositor places it as it placed it first, whole
// on the output's free area where it fits there. One that shrinks stays inside where it was.
void QtForm::SetClientSize(Size client) {
  const QSize before = window_->size();
  ResizeWindow(QSize(client.width, client.height + MenuBarHeight(client.width)));
  PlaceChildren();
  const QSize after = window_->size();
  if (window_->isVisible() && OnWayland() &&
      (after.width() > before.width() || after.height() > before.height())) {
    window_->hide();
    window_->show();
  }
}

// The size and the size hints given anew in the pixels of the screen the window is on, and the
// whole window drawn anew. Qt skips a size that the widget already has: it goes by another first.
// A Wayland compositor scales a window itself.
void QtForm::ApplySizeAnew() {
  if (OnWayland()) {
    return;
  }
  const QSize size = window_->size();
  for (const QSize& given : {size + QSize(1, 0), size}) {
    ResizeWindow(given);
  }
}

void QtForm::ResizeWindow(QSize size) {
  if (fixedFrame_) {
    window_->setFixedSize(size);
  } else {
    window_->resize(size);
  }
}

void QtForm::PlaceChildren() {
  const QSize size = window_->size();
  const std::int32_t menuHeight = std::min(MenuBarHeight(size.width()), size.height());
  if (menuBar_ != nullptr) {
    menuBar_->setGeometry(0, 0, size.width(), menuHeight);
  }
  client_->setGeometry(0, menuHeight, size.width(), size.height() - menuHeight);
  canvas_->Fit(client_->width(), client_->height());
}

Point QtForm::Position() const {
  const QRect frame = window_->frameGeometry();
  return {frame.x(), frame.y()};
}

void QtForm::SetPosition(Point position) {
  window_->move(position.x, position.y);
}

Rect QtForm::WorkArea() const {
  const QScreen* screen = window_->screen();
  if (screen == nullptr) {
    return {};
  }
  const QRect available = WaylandFreeArea(*screen).value_or(screen->availableGeometry());
  // What the real frame and menu bar take beyond the client area. Until the window manager has
  // framed the window, the classic frame stands for its frame: a window placed before it is
  // shown, by a size read then, would otherwise reach past the screen's edge by its frame.
  QSize frame = window_->frameGeometry().size() - window_->geometry().size();
  if (frame.isEmpty()) {
    frame = QSize(ClassicFrame.left + ClassicFrame.right, ClassicFrame.top + ClassicFrame.bottom);
  }
  const std::int32_t menuHeight = MenuBarHeight(client_->width());
  return native::ClassicWorkArea({available.x(), available.y(), available.width() - frame.width(),
                                  available.height() - frame.height() - menuHeight},
                                 menuBar_ != nullptr);
}

void QtForm::Repaint() {
  canvas_->Repaint([this](sotomin::Canvas& canvas) { events_.Paint(canvas); });
}

// Modality is read when a window is shown.
void QtForm::Show(Showing showing) {
  if (showing == Showing::Modal) {
    window_->setWindowModality(window_->parentWidget() != nullptr ? Qt::WindowModal
                                                                  : Qt::ApplicationModal);
  }
  Show();
}

void QtForm::Hide() {
  window_->hide();
  window_->setWindowModality(Qt::NonModal);
}

std::unique_ptr<Button> QtForm::AddButton(const ButtonDesign& design) {
  auto button = std::make_unique<QtButton>(events_, *client_, design);
  tabOrder_.push_back(&button->Widget());
  if (design.isDefault) {
    defaultButton_ = &button->Widget();
  }
  return button;
}

std::unique_ptr<Panel> QtForm::AddPanel(const PanelDesign& design) {
  return std::make_unique<QtPanel>(*client_, design);
}

std::unique_ptr<Label> QtForm::AddLabel(const LabelDesign& design) {
  return std::make_unique<QtLabel>(*client_, design);
}

std::unique_ptr<Edit> QtForm::AddEdit(const EditDesign& design) {
  auto edit = std::make_unique<QtEdit>(*client_, design);
  tabOrder_.push_back(&edit->Widget());
  return edit;
}

native::MenuItem& QtForm::AddMenu(const std::string& caption, ui::MenuItem& item) {
  const Size client = ClientSize();
  if (menuBar_ == nullptr) {
    menuBar_ = new QMenuBar(window_);
    // In the window, not in a desktop's global menu: the client area lies below it.
    menuBar_->setNativeMenuBar(false);
    DrawKeyboardSelection(*menuBar_);
    OpenFirstMenuOnF10(*window_, *menuBar_);
  }
  auto& menu =
      *menus_.emplace_back(std::make_unique<QtMenuItem>(events_, *menuBar_, caption, item));
  // The client area keeps its size: the window grows by the menu bar.
  SetClientSize(client);
  menuBar_->show();
  return menu;
}

void QtForm::DescribeCanvas(const std::string& name, const std::string& description) {
  if (graphic_ == nullptr) {
    graphic_ = new CanvasGraphic(*client_);
  }
  graphic_->setAccessibleName(QString::fromStdString(name));
  graphic_->setAccessibleDescription(QString::fromStdString(description));
}

QtForm& QtFormOf(const ui::Form& form) {
  return dynamic_cast<QtForm&>(NativeOf(form));
}

QtMenuItem& QtMenuItemOf(const ui::MenuItem& item) {
  return dynamic_cast<QtMenuItem&>(NativeOf(item));
}

}  // namespace sotomin::ui::qt
