#include "ui/qt/qt_menu.h"

#include <QString>

#include "ui/qt/qt_handler.h"

namespace sotomin::ui::qt {

QtMenuItem::QtMenuItem(Application& application, QMenuBar& menuBar, const std::string& caption)
    : application_(application),
      menu_(menuBar.addMenu(QString::fromStdString(caption))),
      action_(menu_->menuAction()) {
  Connect();
}

QtMenuItem::QtMenuItem(Application& application, QMenu& holder, QAction* action)
    : application_(application), holder_(&holder), action_(action) {
  Connect();
}

void QtMenuItem::Connect() {
  QObject::connect(action_, &QAction::triggered, [this] {
    action_->setChecked(checked_);
    RunHandler(application_, onClick);
  });
}

std::string QtMenuItem::Caption() const {
  return action_->isSeparator() ? "-" : action_->text().toStdString();
}

void QtMenuItem::SetChecked(bool checked) {
  checked_ = checked;
  if (checked) {
    action_->setCheckable(true);
  }
  action_->setChecked(checked);
  action_->setCheckable(checked);
}

MenuItem& QtMenuItem::Add(const std::string& caption) {
  QMenu& menu = OwnMenu();
  QAction* action = menu.addAction(QString::fromStdString(caption));
  return *items_.emplace_back(new QtMenuItem(application_, menu, action));
}

MenuItem& QtMenuItem::AddSeparator() {
  QMenu& menu = OwnMenu();
  return *items_.emplace_back(new QtMenuItem(application_, menu, menu.addSeparator()));
}

// A command given items of its own becomes a submenu.
QMenu& QtMenuItem::OwnMenu() {
  if (menu_ == nullptr) {
    menu_ = new QMenu(holder_);
    action_->setMenu(menu_);
  }
  return *menu_;
}

}  // namespace sotomin::ui::qt
