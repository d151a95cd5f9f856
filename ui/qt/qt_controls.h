#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "ui/native.h"
#include "ui/widgets.h"

namespace sotomin::ui::qt {

// The controls of a form, each a Qt widget in the form's client area. The widgets belong to the
// client area (Qt's parent ownership); these objects live as long as the form that made them.
Rect BoundsOf(const QWidget& widget);
void PlaceWidget(QWidget& widget, Rect bounds);

class QtButton final : public Button {
 public:
  // Its clicks are reported to the form.
  QtButton(native::WindowEvents& events, QWidget& parent, const ButtonDesign& design);

  QPushButton& Widget() { return *button_; }
  Rect Bounds() const override { return BoundsOf(*button_); }
  void SetBounds(Rect bounds) override { PlaceWidget(*button_, bounds); }
  std::string Caption() const override { return button_->text().toStdString(); }

 private:
  QPushButton* button_;
};

// A lowered bevel around a centred caption, with a tooltip over the panel alone.
class QtPanel final : public Panel {
 public:
  QtPanel(QWidget& parent, const PanelDesign& design);

  QLabel& Widget() { return *label_; }
  Rect Bounds() const override { return BoundsOf(*label_); }
  void SetBounds(Rect bounds) override { PlaceWidget(*label_, bounds); }
  std::string Caption() const override { return label_->text().toStdString(); }
  void SetCaption(const std::string& caption) override;
  std::string Hint() const override { return label_->toolTip().toStdString(); }

 private:
  QLabel* label_;
};

// As a form designer's label it takes the size of its caption, so that no letter is cut off
// when the platform's face is wider than the designed one; never smaller than designed.
class QtLabel final : public Label {
 public:
  QtLabel(QWidget& parent, const LabelDesign& design);

  QLabel& Widget() { return *label_; }
  Rect Bounds() const override { return BoundsOf(*label_); }
  void SetBounds(Rect bounds) override;
  std::string Caption() const override { return label_->text().toStdString(); }
  // The label becomes the control's buddy, which Qt's accessibility names it by.
  void SetFocusControl(Control& control) override;

 private:
  QLabel* label_;
};

// Tabbed into, a line edit selects its text (Qt's own behaviour); the form selects it too when it
// shows with the focus on the edit.
class QtEdit final : public Edit {
 public:
  QtEdit(QWidget& parent, const EditDesign& design);

  QLineEdit& Widget() { return *edit_; }
  Rect Bounds() const override { return BoundsOf(*edit_); }
  void SetBounds(Rect bounds) override { PlaceWidget(*edit_, bounds); }
  std::string Text() const override { return edit_->text().toStdString(); }
  void SetText(const std::string& text) override;

 private:
  QLineEdit* edit_;
};

}  // namespace sotomin::ui::qt
