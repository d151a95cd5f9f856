/*
 * Builds the real main window on the Qt backend for each test, then asks Qt's accessibility layer
 * about its widgets and compares roles, names, states and rectangles with fixed expectations. The
 * fixture creates and shows the window first, and the tests reach the custom dialog through the
 * global fmCustom after that. Helpers turn widgets into accessibility interfaces and search their
 * tree by role.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLineEdit>
#include <QString>

#include <memory>
#include <vector>

#include "app/custom.h"
#include "app/main.h"
#include "tests/qt/qt_support.h"
#include "ui/qt/qt_application.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/qt_form.h"

// What Qt's accessibility, which a screen reader reads through AT-SPI, tells of the program's
// windows: their roles, the dialog modal while it is up, its edits named by their labels, and
// the board a graphic with the program's description.
namespace sotomin::ui::qt::testing {
namespace {

QAccessibleInterface& InterfaceOf(QObject& object) {
  // Qt keeps the interface in its own cache and owns it, so callers must not delete it.
  QAccessibleInterface* found = QAccessible::queryAccessibleInterface(&object);
  EXPECT_NE(found, nullptr);
  return *found;
}

std::vector<QAccessibleInterface*> ChildrenOf(QAccessibleInterface& parent) {
  std::vector<QAccessibleInterface*> children;
  for (int i = 0; i < parent.childCount(); ++i) {
    children.push_back(parent.child(i));
  }
  return children;
}

// Depth first, the first of the role under the interface.
QAccessibleInterface* FindRole(QAccessibleInterface& under, QAccessible::Role role) {
  // A child is tested before its own subtree, and that subtree before the next sibling; the root's
  // own role is not tested.
  for (QAccessibleInterface* child : ChildrenOf(under)) {
    if (child->role() == role) {
      return child;
    }
    if (QAccessibleInterface* found = FindRole(*child, role)) {
      return found;
    }
  }
  return nullptr;
}

class QtAccessibleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = TfmMain::Create(*application_);
    // A fatal failure here makes GoogleTest skip the test body, so no test uses a null window_.
    ASSERT_NE(window_, nullptr);
    ShowAndWait(window_->Form());
  }

  QWidget& MainWindow() { return QtFormOf(window_->Form()).Window(); }
  QWidget& DialogWindow() { return QtFormOf(fmCustom->Form()).Window(); }

  // Declared before window_, so it is destroyed after the window that was created from it.
  std::unique_ptr<Application> application_ = CreateQtApplication();
  std::unique_ptr<TfmMain> window_;
};

TEST_F(QtAccessibleTest, MainWindowIsAFrameAndTheDialogAModalDialog) {
  EXPECT_EQ(InterfaceOf(MainWindow()).role(), QAccessible::Window);
  EXPECT_FALSE(InterfaceOf(MainWindow()).state().modal);
  EXPECT_EQ(InterfaceOf(DialogWindow()).role(), QAccessible::Dialog);
  bool modalWhileUp = false;
  // Registered before the click because the callback has to run while the click is still being
  // handled: modalWhileUp is read as soon as it returns.
  WhenModalOpens(MainWindow(), [&](QWidget& modal) {
    modalWhileUp = &modal == &DialogWindow() && InterfaceOf(modal).state().modal;
  });
  window_->mmiCustomClick();
  EXPECT_TRUE(modalWhileUp);
  EXPECT_FALSE(InterfaceOf(DialogWindow()).state().modal);
}

TEST_F(QtAccessibleTest, DialogEditsAreNamedByTheirLabels) {
  auto& size = dynamic_cast<QtEdit&>(fmCustom->edSize).Widget();
  auto& numMines = dynamic_cast<QtEdit&>(fmCustom->edNumMines).Widget();
  EXPECT_EQ(InterfaceOf(size).text(QAccessible::Name), "Размерчик");
  EXPECT_EQ(InterfaceOf(numMines).text(QAccessible::Name), "Кол-во мин");
}

TEST_F(QtAccessibleTest, BoardIsAGraphicThatTellsTheLevelAndTheMinesLeft) {
  QAccessibleInterface* board = FindRole(InterfaceOf(MainWindow()), QAccessible::Graphic);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->text(QAccessible::Name), "Игровое поле");
  EXPECT_EQ(board->text(QAccessible::Description),
            "Уровень «Потруднее», поле со стороной 10, осталось мин: 43");
  EXPECT_EQ(board->rect().size(), QtFormOf(window_->Form()).ClientArea().size());
  // The same interface pointer is read again after the level change, so its description and size
  // must follow the new board: side 10 with 43 mines becomes side 13 with 99.
  window_->mmiHardClick();
  EXPECT_EQ(board->text(QAccessible::Description),
            "Уровень «Не отгадаете», поле со стороной 13, осталось мин: 99");
  EXPECT_EQ(board->rect().size(), QtFormOf(window_->Form()).ClientArea().size());
}

}  // namespace
}  // namespace sotomin::ui::qt::testing
