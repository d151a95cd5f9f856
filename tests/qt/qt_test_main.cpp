#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QString>

namespace {

// The offscreen platform tells of every window operation it lacks (raising a window, grabbing
// the keyboard for a menu), QTest of a release sent outside the window, as some tests mean to,
// and Qt of a missing runtime folder, which it makes itself: none says anything of the program
// under test.
void SkipPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QStringLiteral("This plugin does not support")) ||
      message.contains(QStringLiteral("occurs outside target window")) ||
      message.contains(QStringLiteral("XDG_RUNTIME_DIR not set"))) {
    return;
  }
  qt_message_output(type, context, message);
}

}  // namespace

// One QApplication for the whole run. Without a platform named, the tests need no display.
// --scale=<factor> runs them at that device pixel ratio, as QT_SCALE_FACTOR does a program.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  for (int i = 1; i < argc; ++i) {
    const QByteArray argument(argv[i]);
    if (argument.startsWith("--scale=")) {
      qputenv("QT_SCALE_FACTOR", argument.mid(8));
    }
  }
  qInstallMessageHandler(SkipPlatformNotes);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
