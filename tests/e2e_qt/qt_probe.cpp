// The end-to-end tests' eyes inside the native program, as the window probe is for the Windows
// program under Wine. Built only with the tests and loaded into the program under test with
// LD_PRELOAD; the program itself knows nothing of it. When SOTOMIN_PROBE_SOCKET names a path,
// it answers there, one request per connection:
//   windows          the program's top-level windows as one JSON document: class, caption,
//                    state, rectangles on the screen, device pixel ratio, and every widget
//                    inside with its text, rectangle and, for frames, edits and menus, their
//                    shape, selection and actions;
//   grab <id> <png>  saves the window of that id as the screen shows it;
//   render <id> <png> saves the window of that id as it draws itself, at its device pixel
//                    ratio: what it gives the screen, before a compositor scales it;
//   clipboard <text> puts the text (the rest of the line) on the clipboard, for the player to
//                    paste: typing a long text key by key would take minutes;
//   advance <json>   the advance of {"text", "family", "pixels", "bold"} in that font, as the
//                    program's font engine works it out; the pixel size may be fractional.
// Everything runs on the GUI thread, from the event loop, nested modal loops included.
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace {

QJsonArray JsonRect(const QRect& rect) {
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QRect OnScreen(const QWidget& widget, const QRect& rect) {
  return rect.translated(widget.mapToGlobal(QPoint(0, 0)));
}

QJsonArray Actions(const QWidget& widget) {
  QJsonArray actions;
  const auto* menuBar = qobject_cast<const QMenuBar*>(&widget);
  const auto* menu = qobject_cast<const QMenu*>(&widget);
  for (QAction* action : widget.actions()) {
    const QRect rect =
        menuBar != nullptr ? menuBar->actionGeometry(action) : menu->actionGeometry(action);
    actions.append(QJsonObject{{"text", action->text()},
                               {"separator", action->isSeparator()},
                               {"checkable", action->isCheckable()},
                               {"checked", action->isChecked()},
                               {"enabled", action->isEnabled()},
                               {"rect", JsonRect(OnScreen(widget, rect))}});
  }
  return actions;
}

QString TextOf(const QWidget& widget) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
    return button->text();
  }
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    return label->text();
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
    return edit->text();
  }
  return {};
}

QJsonObject Describe(const QWidget& widget) {
  QJsonObject described{{"class", widget.metaObject()->className()},
                        {"text", TextOf(widget)},
                        {"tooltip", widget.toolTip()},
                        {"visible", widget.isVisible()},
                        {"enabled", widget.isEnabled()},
                        {"focus", widget.hasFocus()},
                        {"rect", JsonRect(OnScreen(widget, widget.rect()))}};
  if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
    described["selected"] = edit->selectedText();
  }
  // A label drawn as a panel (QFrame::Shape), which a plain label is not.
  if (const auto* frame = qobject_cast<const QFrame*>(&widget)) {
    described["frame_shape"] = static_cast<int>(frame->frameShape());
  }
  if (qobject_cast<const QMenuBar*>(&widget) != nullptr ||
      qobject_cast<const QMenu*>(&widget) != nullptr) {
    described["actions"] = Actions(widget);
  }
  QJsonArray children;
  for (QObject* child : widget.children()) {
    auto* childWidget = qobject_cast<QWidget*>(child);
    if (childWidget != nullptr && !childWidget->isWindow()) {
      children.append(Describe(*childWidget));
    }
  }
  described["children"] = children;
  return described;
}

// Whether a modal window that is up keeps the player's input from this one: an
// application-modal one blocks every other window, a window-modal one its parent windows.
bool Blocked(const QWidget& window) {
  for (const QWidget* modal : QApplication::topLevelWidgets()) {
    if (modal == &window || !modal->isVisible() || !modal->isModal()) {
      continue;
    }
    if (modal->windowModality() == Qt::ApplicationModal) {
      return true;
    }
    for (const QWidget* parent = modal->parentWidget(); parent != nullptr;
         parent = parent->window()->parentWidget()) {
      if (parent->window() == &window) {
        return true;
      }
    }
  }
  return false;
}

QJsonObject DescribeWindow(QWidget& window) {
  QJsonObject described = Describe(window);
  described["title"] = window.windowTitle();
  described["id"] = QString::number(window.internalWinId());
  described["active"] = QApplication::activeWindow() == &window;
  described["blocked"] = Blocked(window);
  described["frame"] = JsonRect(window.frameGeometry());
  described["ratio"] = window.devicePixelRatioF();
  described["has_icon"] = !window.windowIcon().isNull();
  if (const auto* box = qobject_cast<const QMessageBox*>(&window)) {
    described["message"] = box->text();
    described["icon"] = static_cast<int>(box->icon());
  }
  return described;
}

QByteArray Windows() {
  QJsonArray windows;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // Hidden popups and tooltips are Qt's; a hidden form is the program's.
    if (window->isVisible() || !window->windowTitle().isEmpty()) {
      windows.append(DescribeWindow(*window));
    }
  }
  return QJsonDocument(windows).toJson(QJsonDocument::Compact);
}

QByteArray Grab(const QString& id, const QString& path) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (QString::number(window->internalWinId()) == id && window->isVisible()) {
      const QPixmap shown = window->screen()->grabWindow(window->internalWinId());
      return !shown.isNull() && shown.save(path, "PNG") ? "ok" : "failed";
    }
  }
  return "no such window";
}

QByteArray Render(const QString& id, const QString& path) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (QString::number(window->internalWinId()) == id && window->isVisible()) {
      return window->grab().save(path, "PNG") ? "ok" : "failed";
    }
  }
  return "no such window";
}

QByteArray PutOnClipboard(const QByteArray& text) {
  QApplication::clipboard()->setText(QString::fromUtf8(text));
  return "ok";
}

QByteArray Advance(const QByteArray& json) {
  const QJsonObject asked = QJsonDocument::fromJson(json).object();
  QFont font(asked["family"].toString());
  // In points at the screen's resolution, which the metrics use: a pixel size would be whole.
  font.setPointSizeF(asked["pixels"].toDouble() * 72 /
                     QApplication::primaryScreen()->logicalDotsPerInchY());
  font.setBold(asked["bold"].toBool());
  return QByteArray::number(QFontMetrics(font).horizontalAdvance(asked["text"].toString()));
}

QByteArray Answer(const QByteArray& request) {
  // The text after the request's word is taken as it is: a clipboard text keeps its spaces.
  const QByteArray line = request.chopped(request.endsWith('\n') ? 1 : 0);
  const qsizetype space = line.indexOf(' ');
  const QByteArray word = space < 0 ? line : line.left(space);
  const QByteArray rest = space < 0 ? QByteArray() : line.mid(space + 1);
  if (word == "windows") {
    return Windows();
  }
  if (word == "grab" || word == "render") {
    const QList<QByteArray> arguments = rest.split(' ');
    if (arguments.size() == 2) {
      const QString id = QString::fromUtf8(arguments[0]);
      const QString path = QString::fromUtf8(arguments[1]);
      return word == "grab" ? Grab(id, path) : Render(id, path);
    }
  }
  if (word == "clipboard") {
    return PutOnClipboard(rest);
  }
  if (word == "advance") {
    return Advance(rest);
  }
  return "unknown request";
}

void Serve(QLocalServer& server) {
  QLocalSocket* client = server.nextPendingConnection();
  QObject::connect(client, &QLocalSocket::readyRead, client, [client] {
    if (!client->canReadLine()) {
      return;
    }
    client->write(Answer(client->readLine()));
    client->disconnectFromServer();
  });
  QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
}

void Listen() {
  const QString path = qEnvironmentVariable("SOTOMIN_PROBE_SOCKET");
  auto* server = new QLocalServer(qApp);
  QLocalServer::removeServer(path);
  if (!server->listen(path)) {
    qWarning("qt_probe: cannot listen on %s", qPrintable(path));
    return;
  }
  QObject::connect(server, &QLocalServer::newConnection, server, [server] { Serve(*server); });
}

// Called as the application object is made, before the program's own code runs. The server
// starts once the event loop runs, when the platform's event dispatcher is in place.
void Start() {
  if (qEnvironmentVariableIsEmpty("SOTOMIN_PROBE_SOCKET")) {
    return;
  }
  QMetaObject::invokeMethod(qApp, &Listen, Qt::QueuedConnection);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
