#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <memory>
#include <string>
#include <vector>

#include "ui/native.h"
#include "ui/widgets.h"

namespace sotomin::ui::qt {

// Draws the menu that the keyboard selects on the bar (Alt alone selects the first), as Windows
// does; Qt's Fusion style draws a menu selected only while it is open.
void DrawKeyboardSelection(QMenuBar& menuBar);

// An item of a form's menu bar over a QAction: a drop-down (the action of its QMenu), a command
// or a separator. No action is in an exclusive group, and a mark changes only through
// SetChecked: an item is checkable only while it is checked, so that an unchecked one shows no
// box, and the mark that Qt's trigger flips is put back before the choice is reported.
class QtMenuItem final : public native::MenuItem {
 public:
  // A drop-down on the menu bar.
  QtMenuItem(native::WindowEvents& events, QMenuBar& menuBar, const std::string& caption,
             ui::MenuItem& item);
  QtMenuItem(const QtMenuItem&) = delete;
  QtMenuItem& operator=(const QtMenuItem&) = delete;

  void SetChecked(bool checked) override;
  native::MenuItem& AddCommand(const std::string& caption, ui::MenuItem& item) override;
  native::MenuItem& AddSeparator() override;

  QAction& Action() { return *action_; }
  // The drop-down that this item opens; null for a command or a separator.
  QMenu* Menu() { return menu_; }
  // The drop-down that holds this item; null for one on the menu bar.
  QMenu* Holder() { return holder_; }

 private:
  // A command or a separator (no item) in the drop-down `holder`.
  QtMenuItem(native::WindowEvents& events, QMenu& holder, QAction* action, ui::MenuItem* item);
  void Connect();

  native::WindowEvents& events_;
  ui::MenuItem* item_;
  QMenu* holder_ = nullptr;
  QMenu* menu_ = nullptr;
  QAction* action_;
  bool checked_ = false;
  std::vector<std::unique_ptr<QtMenuItem>> items_;
};

}  // namespace sotomin::ui::qt
