#include <QApplication>

#include <memory>

#include "app/startup.h"
#include "ui/qt/qt_application.h"

// The program reads no command line; Qt takes its own options from it (-platform, -display).
int main(int argc, char** argv) {
  QApplication qtApplication(argc, argv);
  // Desktops match the window to the installed desktop entry, named by the program's id.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.sotomin.sotomin"));
  const std::unique_ptr<sotomin::ui::Application> application = sotomin::ui::CreateQtApplication();
  return sotomin::RunProgram(*application);
}
