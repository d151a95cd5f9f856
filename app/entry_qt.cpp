#include <QApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "ui/qt/qt_application.h"

namespace {

// Qt's messages while it connects to the display, held back until it has: without a display Qt
// ends the process with a page of advice about reinstalling, and the player is told in one line
// instead.
std::vector<std::string> heldMessages;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fputs("sotomin: нет дисплея, на котором показать окно\n", stderr);
    std::_Exit(1);
  }
  heldMessages.push_back(qFormatLogMessage(type, context, message).toStdString());
}

}  // namespace

// The program reads no command line; Qt takes its own options from it (-platform, -display).
int main(int argc, char** argv) {
  const QtMessageHandler previous = qInstallMessageHandler(&HoldMessage);
  QApplication qtApplication(argc, argv);
  qInstallMessageHandler(previous);
  for (const std::string& message : heldMessages) {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
  heldMessages.clear();
  // Desktops match the window to the installed desktop entry, named by the program's id.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.sotomin.sotomin"));
  const std::unique_ptr<sotomin::ui::Application> application = sotomin::ui::CreateQtApplication();
  return sotomin::RunProgram(*application);
}
