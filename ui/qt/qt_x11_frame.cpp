/*
 * Finds out over xcb whether openbox manages the screen and, if it does, puts the toolbar type at
 * the head of the window's type list. Atom and Property each send a request and wait for its
 * reply, which ReplyOf frees. The platform and the window manager are checked before anything is
 * written, so a failed check leaves the window's types as they were.
 */
#include "ui/qt/qt_x11_frame.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace sotomin::ui::qt {
namespace {

struct FreeReply {
  // xcb hands a reply over in malloc's memory, so it is released with free, not delete.
  void operator()(void* reply) const { std::free(reply); }
};

template <typename Reply>
using ReplyOf = std::unique_ptr<Reply, FreeReply>;

// The 0 (only_if_exists) has the server create an atom it does not know yet; a failed request
// gives XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  const ReplyOf<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
      nullptr));
  return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

ReplyOf<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                           std::string_view name, xcb_atom_t type) {
  // Counted in 32-bit units: at most 1024 * 4 = 4096 bytes of a value are read.
  constexpr std::uint32_t MaxLongs = 1024;
  return ReplyOf<xcb_get_property_reply_t>(xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, window, Atom(connection, name), type, 0, MaxLongs), nullptr));
}

// The window manager names itself on the window that the root's _NET_SUPPORTING_WM_CHECK names.
bool WindowManagerIsOpenbox(xcb_connection_t* connection, xcb_window_t window) {
  const ReplyOf<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
  if (tree == nullptr) {
    return false;
  }
  const auto check = Property(connection, tree->root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
  // A property that is not set still gets a reply, with an empty value, so the length is checked
  // before the id is read.
  if (check == nullptr ||
      xcb_get_property_value_length(check.get()) < static_cast<int>(sizeof(xcb_window_t))) {
    return false;
  }
  const xcb_window_t manager =
      *static_cast<const xcb_window_t*>(xcb_get_property_value(check.get()));
  const auto name = Property(connection, manager, "_NET_WM_NAME", Atom(connection, "UTF8_STRING"));
  if (name == nullptr) {
    return false;
  }
  // The value has no terminating zero; its length bounds the view.
  const std::string_view text(static_cast<const char*>(xcb_get_property_value(name.get())),
                              static_cast<std::size_t>(xcb_get_property_value_length(name.get())));
  return text == "Openbox";
}

}  // namespace

void AskForCloseBoxAlone(QWidget& window) {
  // Other platforms, the offscreen one among them, may answer for X11 without an X window.
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() != "xcb" || x11 == nullptr || x11->connection() == nullptr) {
    return;
  }
  xcb_connection_t* connection = x11->connection();
  // winId creates the native window if there is none yet, so there is an id before the first show.
  const auto id = static_cast<xcb_window_t>(window.winId());
  if (!WindowManagerIsOpenbox(connection, id)) {
    return;
  }
  // Openbox leaves minimise and maximise off toolbar windows alone; it ignores the Motif hints'
  // buttons. Qt's own types stay after it, the preferences that follow.
  const auto qtTypes = Property(connection, id, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM);
  std::vector<xcb_atom_t> types = {Atom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR")};
  if (qtTypes != nullptr) {
    const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(qtTypes.get()));
    // The length is in bytes: 8 of them are 2 atoms, and types then holds 3.
    types.insert(types.end(), first,
                 first + xcb_get_property_value_length(qtTypes.get()) / sizeof(xcb_atom_t));
  }
  // This replaces the whole list, so Qt's types had to be read first. 32 is the bits of an
  // element, and the size counts elements, not bytes.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id,
                      Atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(types.size()), types.data());
}

}  // namespace sotomin::ui::qt
