#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <memory>
#include <string>
#include <vector>

#include "ui/widgets.h"

namespace sotomin::ui::qt {

// An item of a form's menu bar over a QAction: a drop-down (the action of its QMenu), a command
// or a separator. No action is in an exclusive group, and a mark changes only through
// SetChecked: an item is checkable only while it is checked, so that an unchecked one shows no
// box, and the mark that Qt's trigger flips is put back before onClick runs.
class QtMenuItem final : public MenuItem {
 public:
  // A drop-down on the menu bar.
  QtMenuItem(Application& application, QMenuBar& menuBar, const std::string& caption);
  QtMenuItem(const QtMenuItem&) = delete;
  QtMenuItem& operator=(const QtMenuItem&) = delete;

  std::string Caption() const override;
  // The mark the menu shows.
  bool Checked() const override { return action_->isChecked(); }
  void SetChecked(bool checked) override;
  MenuItem& Add(const std::string& caption) override;
  MenuItem& AddSeparator() override;

  QAction& Action() { return *action_; }
  // The drop-down that this item opens; null for a command or a separator.
  QMenu* Menu() { return menu_; }
  // The drop-down that holds this item; null for one on the menu bar.
  QMenu* Holder() { return holder_; }

 private:
  // A command or a separator in the drop-down `holder`.
  QtMenuItem(Application& application, QMenu& holder, QAction* action);
  void Connect();
  QMenu& OwnMenu();

  Application& application_;
  QMenu* holder_ = nullptr;
  QMenu* menu_ = nullptr;
  QAction* action_;
  bool checked_ = false;
  std::vector<std::unique_ptr<QtMenuItem>> items_;
};

}  // namespace sotomin::ui::qt
