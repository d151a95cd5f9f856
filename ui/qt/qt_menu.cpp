/*
 * Builds a menu bar as a tree of QtMenuItems over Qt's actions. Each item owns the ones added
 * under it, while Qt's objects belong to the bar and its menus. Both constructors end in Connect,
 * which sends a trigger on to the WindowEvents as a choice.
 */
#include "ui/qt/qt_menu.h"

#include <QApplication>
#include <QProxyStyle>
#include <QString>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace sotomin::ui::qt {
namespace {

// The bar has the focus while the keyboard walks it, not while the pointer hovers over it.
class KeyboardSelectionStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuBarItem && item != nullptr && (item->state & State_Selected) != 0 &&
        widget != nullptr && widget->hasFocus()) {
      QStyleOptionMenuItem selected = *item;
      selected.state |= State_Sunken;
      QProxyStyle::drawControl(element, &selected, painter, widget);
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

}  // namespace

void DrawKeyboardSelection(QMenuBar& menuBar) {
  // QProxyStyle takes ownership of its base, so it gets a fresh style of the same name instead of
  // the application's own. setStyle takes no ownership, hence the parent.
  auto* style = new KeyboardSelectionStyle(QStyleFactory::create(QApplication::style()->name()));
  style->setParent(&menuBar);
  menuBar.setStyle(style);
}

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
  // The lambda keeps this, so the item must live as long as its action can trigger.
  QObject::connect(action_, &QAction::triggered, [this] {
    action_->setChecked(checked_);
    if (item_ != nullptr) {
      events_.Choose(*item_);
    }
  });
}

void QtMenuItem::SetChecked(bool checked) {
  checked_ = checked;
  // Only a checkable action can show a mark, so checkability comes before setChecked and goes
  // after it.
  if (checked) {
    action_->setCheckable(true);
  }
  action_->setChecked(checked);
  action_->setCheckable(checked);
}

native::MenuItem& QtMenuItem::AddCommand(const std::string& caption, ui::MenuItem& item) {
  QAction* action = menu_->addAction(QString::fromStdString(caption));
  // The constructor is private, out of make_unique's reach.
  return *items_.emplace_back(new QtMenuItem(events_, *menu_, action, &item));
}

native::MenuItem& QtMenuItem::AddSeparator() {
  return *items_.emplace_back(new QtMenuItem(events_, *menu_, menu_->addSeparator(), nullptr));
}

}  // namespace sotomin::ui::qt
