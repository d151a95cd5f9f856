#include "ui/qt/qt_application.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QString>
#include <QStyle>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "ui/form_core.h"
#include "ui/native.h"
#include "ui/qt/qt_accessible.h"
#include "ui/qt/qt_form.h"
#include "ui/qt/qt_x11_frame.h"

namespace sotomin::ui {
namespace {

using qt::QtForm;

QMessageBox::Icon BoxIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// A window manager shortens a caption that its title bar has no room for (openbox showed
// «Облом...» as "..."), and Qt sizes a box by its text alone. The box is made at least as wide as
// its caption in the title font and three title-bar buttons, each given twice the title bar's
// height: a Windows 10 caption button is 46 pixels wide under a title bar of 31, and the icon and
// the margins take about one button more; openbox's title bar needs as much.
int CaptionRoom(const QMessageBox& box) {
  const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
  const int titleBar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
  return title.horizontalAdvance(box.windowTitle()) + 3 * 2 * titleBar;
}

// Qt wraps a box's text past about 500 pixels, and breaks it at a slash as well as at a space:
// the author's address would break across two lines. The box holds its text on one line, as far
// as three quarters of the screen allow: the text's column of the grid is as wide as the text,
// and the columns before it (the icon's) keep what they take. The width inside the grid's
// margins; 0 for a box without its text in the grid.
int TextRoom(const QMessageBox& box, QGridLayout& grid) {
  int textIndex = -1;
  for (int i = 0; i < grid.count() && textIndex < 0; ++i) {
    const auto* label = qobject_cast<const QLabel*>(grid.itemAt(i)->widget());
    if (label != nullptr && label->text() == box.text()) {
      textIndex = i;
    }
  }
  if (textIndex < 0) {
    return 0;
  }
  int row = 0;
  int textColumn = 0;
  int span = 0;
  grid.getItemPosition(textIndex, &row, &textColumn, &span, &span);
  const QWidget& label = *grid.itemAt(textIndex)->widget();
  int width = label.fontMetrics().horizontalAdvance(box.text()) + label.width() -
              label.contentsRect().width();
  std::vector<int> columns(static_cast<std::size_t>(textColumn), 0);
  for (int i = 0; i < grid.count(); ++i) {
    int column = 0;
    grid.getItemPosition(i, &row, &column, &span, &span);
    if (column < textColumn) {
      int& widest = columns[static_cast<std::size_t>(column)];
      widest = std::max(widest, grid.itemAt(i)->sizeHint().width());
    }
  }
  for (const int column : columns) {
    width += column + grid.horizontalSpacing();
  }
  grid.setColumnStretch(textColumn, 1);
  const QScreen* screen = box.screen();
  return screen != nullptr ? std::min(width, screen->availableGeometry().width() * 3 / 4) : width;
}

// The box sets its own size from its layout as it shows: a spacer across the layout's grid holds
// it open. The frame comes around that, so the outer width is larger still.
void MakeRoom(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) {
    return;
  }
  const QMargins margins = grid->contentsMargins();
  const int room =
      std::max(CaptionRoom(box) - margins.left() - margins.right(), TextRoom(box, *grid));
  grid->addItem(new QSpacerItem(room, 0), grid->rowCount(), 0, 1, grid->columnCount());
}

// The nested loop of the main form, or of a modal one, as QDialog::exec runs it.
class QtLoop final : public native::Loop {
 public:
  explicit QtLoop(native::Window::Showing showing)
      : flags_(showing == native::Window::Showing::Modal ? QEventLoop::DialogExec
                                                         : QEventLoop::AllEvents) {}

  // A Quit before the loop runs would be lost on QEventLoop.
  void Run() override {
    if (!quit_) {
      loop_.exec(flags_);
    }
  }

  void Quit() override {
    quit_ = true;
    loop_.quit();
  }

 private:
  QEventLoop loop_;
  QEventLoop::ProcessEventsFlags flags_;
  bool quit_ = false;
};

class QtApplication final : private native::Platform, public CoreApplication {
 public:
  QtApplication() : CoreApplication(static_cast<native::Platform&>(*this)) {
    // The main form's close ends the program, not the last window's: a message box may be the
    // last one up, and a modal loop must not be ended by it.
    QApplication::setQuitOnLastWindowClosed(false);
    qt::InstallAccessibleForms();
  }

 private:
  void Start() override {}
  void ShowTitle(const std::string&) override {}

  std::unique_ptr<native::Window> NewWindow(const FormDesign& design, native::Window* owner,
                                            native::WindowEvents& events) override {
    return std::make_unique<QtForm>(events, design, static_cast<QtForm*>(owner));
  }

  std::unique_ptr<native::Loop> NewLoop(native::Window&, native::Window::Showing showing) override {
    return std::make_unique<QtLoop>(showing);
  }

  void ShowMessageBox(const std::string& text, const std::string& caption,
                      MessageStyle style) override {
    QMessageBox box(BoxIcon(style.icon), QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok);
    MakeRoom(box);
    // A close box alone, as the dialog has: a box minimised out of sight would leave the windows
    // it blocks looking frozen. Asked for once the modality is set, which types the window anew.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    box.setWindowModality(style.taskModal ? Qt::ApplicationModal : Qt::NonModal);
    qt::AskForCloseBoxAlone(box);
    // The caller waits for the box, in a loop of the program's own rather than QDialog::exec's:
    // a box shown anew to bring it to the front (qt_form.cpp) stays open.
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    box.show();
    loop.exec(QEventLoop::DialogExec);
  }
};

}  // namespace

std::unique_ptr<Application> CreateQtApplication() {
  return std::make_unique<QtApplication>();
}

}  // namespace sotomin::ui
