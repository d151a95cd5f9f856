#include "ui/qt/qt_application.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QString>

#include "ui/qt/qt_form.h"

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

class QtApplication final : public Application {
 public:
  QtApplication() {
    // The main form's close ends the program, not the last window's: a message box may be the
    // last one up, and a modal loop must not be ended by it.
    QApplication::setQuitOnLastWindowClosed(false);
  }

  void Initialize() override {}

  void SetTitle(const std::string& title) override { title_ = title; }
  std::string Title() const override { return title_; }

  std::unique_ptr<Form> CreateForm(const FormDesign& design, Form* owner) override {
    auto* ownerForm = dynamic_cast<QtForm*>(owner);
    // An owned form lives no longer than its owner: none is made for an owner that is gone.
    if (owner != nullptr && (ownerForm == nullptr || ownerForm->WindowGone())) {
      return nullptr;
    }
    return std::make_unique<QtForm>(*this, design, ownerForm);
  }

  void Run(Form& mainForm) override {
    auto& form = dynamic_cast<QtForm&>(mainForm);
    if (form.WindowGone()) {
      return;
    }
    QEventLoop loop;
    form.BecomeMain(&loop);
    form.Show();
    if (!form.WindowGone()) {
      loop.exec();
    }
    form.BecomeMain(nullptr);
  }

  void MessageBox(const std::string& text, const std::string& caption,
                  MessageStyle style) override {
    QMessageBox box(BoxIcon(style.icon), QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok);
    if (style.taskModal) {
      box.setWindowModality(Qt::ApplicationModal);
      box.exec();
      return;
    }
    // No window is blocked, but the caller waits all the same.
    box.setWindowModality(Qt::NonModal);
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    box.show();
    loop.exec(QEventLoop::DialogExec);
  }

  void ShowException(const std::string& message) override {
    // Task-modal, so that no form takes input while the error is on the screen: the handler
    // that failed may have left its work half done.
    MessageBox(message, title_, {.icon = MessageIcon::Error, .taskModal = true});
  }

 private:
  std::string title_;
};

}  // namespace

std::unique_ptr<Application> CreateQtApplication() {
  return std::make_unique<QtApplication>();
}

}  // namespace sotomin::ui
