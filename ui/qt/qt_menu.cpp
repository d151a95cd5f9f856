/*
 * Builds a form's menu as a tree over Qt's actions: a drop-down owns the commands and separators
 * added to it, and a triggered action passes its ui::MenuItem, if it has one, to
 * WindowEvents::Choose.
 */
#include "ui/qt/qt_menu.h"

#include <QString>

namespace sotomin::ui::qt {

QtMenuItem::QtMenuItem(native::WindowEvents& events, QMenuBar& menuBar, const std::string& caption,
                       ui::MenuItem& item)
    : events_(events),
      item_(&item),
      menu_(menuBar.addMenu(QString::fromStdString(caption))),
      action_(menu_->menuAction()) {
  Connect();
}

QtMenuItem::QtMenuItem(native::WindowEvents& events, QMenu& holder, QAction* action,
                       ui::MenuItem* item)
    : events_(events), item_(item), holder_(&holder), action_(action) {
  Connect();
}

void QtMenuItem::Connect() {
  QObject::connect(action_, &QAction::triggered, [this] {
    action_->setChecked(checked_);
    if (item_ != nullptr) {
      events_.Choose(*item_);
    }
  });
}

void QtMenuItem::SetChecked(bool checked) {
  checked_ = checked;
  // Checkable goes on before the mark and comes off after it, so the mark is set or cleared on a
  // checkable action.
  if (checked) {
    action_->setCheckable(true);
  }
  action_->setChecked(checked);
  action_->setCheckable(checked);
}

native::MenuItem& QtMenuItem::AddCommand(const std::string& caption, ui::MenuItem& item) {
  QAction* action = menu_->addAction(QString::fromStdString(caption));
  // make_unique cannot reach the private constructor. The vector holds pointers, so the returned
  // reference stays valid as items_ grows.
  return *items_.emplace_back(new QtMenuItem(events_, *menu_, action, &item));
}

native::MenuItem& QtMenuItem::AddSeparator() {
  return *items_.emplace_back(new QtMenuItem(events_, *menu_, menu_->addSeparator(), nullptr));
}

}  // namespace sotomin::ui::qt
