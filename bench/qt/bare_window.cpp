// The floor of the native program's start: a bare Qt window started the same way, a fixed-size
// top-level window at the main window's place with a menu bar of the program's two drop-downs
// over a client area of the Medium board's size. The client area is filled with the covered
// cells' grey, so that the start-up benchmark waits for it as it waits for the board.
#include <QApplication>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPixelSize(11);
  window.setFont(font);

  auto* menuBar = new QMenuBar(&window);
  menuBar->setNativeMenuBar(false);
  menuBar->addMenu(QStringLiteral("Игра"))->addAction(QStringLiteral("Выход"));
  menuBar->addMenu(QStringLiteral("Инфо"));
  auto* client = new QWidget(&window);
  QPalette grey = client->palette();
  grey.setColor(QPalette::Window, QColor(160, 160, 160));
  client->setPalette(grey);
  client->setAutoFillBackground(true);

  constexpr int ClientWidth = 520;
  constexpr int ClientHeight = 402;
  const int menuHeight = menuBar->heightForWidth(ClientWidth);
  menuBar->setGeometry(0, 0, ClientWidth, menuHeight);
  client->setGeometry(0, menuHeight, ClientWidth, ClientHeight);
  window.setFixedSize(ClientWidth, menuHeight + ClientHeight);
  window.move(353, 170);
  window.show();
  return QApplication::exec();
}
