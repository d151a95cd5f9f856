/*
 * Measures what an output's panels leave free by asking the compositor for two surface sizes and
 * scaling Qt's geometry by their ratio. WaylandFreeArea opens a connection, the registry listener
 * fills Globals with proxies, and two Probes each receive a size in their configure event.
 * Listeners run only inside the round trips, so each stage must wait for the one before: globals,
 * then output names, then sizes. Whatever fails on the way, the result is empty and the proxies
 * are released before the connection closes.
 */
#include "ui/qt/qt_wayland_area.h"

#include <QGuiApplication>
#include <QString>

#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace sotomin::ui::qt {
namespace {

// wlr-layer-shell-unstable-v1, as far as this file uses it: the protocol's own description of
// its two interfaces, which libwayland marshals by.
extern const wl_interface LayerSurfaceInterface;

// One entry for each argument of get_layer_surface: the new object, the surface, the output that
// may be null, then the layer and the namespace, which are no objects and so have no interface.
const wl_interface* layerShellTypes[] = {&LayerSurfaceInterface, &wl_surface_interface,
                                         &wl_output_interface, nullptr, nullptr};
// A request's place in the table is its opcode on the wire, and a digit at the start of a
// signature is the version that brought it in: destroy exists from version 3 on.
const wl_message layerShellRequests[] = {
    {"get_layer_surface", "no?ous", layerShellTypes},
    {"destroy", "3", nullptr},
};
const wl_interface LayerShellInterface = {"zwlr_layer_shell_v1", 3, 2,
                                          layerShellRequests,    0, nullptr};

// libwayland looks up an entry for each argument, so the array must be as long as the longest
// signature that uses it, the four integers of set_margin.
const wl_interface* noTypes[] = {nullptr, nullptr, nullptr, nullptr};
const wl_message layerSurfaceRequests[] = {
    {"set_size", "uu", noTypes},
    {"set_anchor", "u", noTypes},
    {"set_exclusive_zone", "i", noTypes},
    {"set_margin", "iiii", noTypes},
    {"set_keyboard_interactivity", "u", noTypes},
    {"get_popup", "o", noTypes},
    {"ack_configure", "u", noTypes},
    {"destroy", "", nullptr},
};
// An event's place here picks the function of LayerSurfaceListener that is called, so both must
// keep the same order.
const wl_message layerSurfaceEvents[] = {
    {"configure", "uuu", noTypes},
    {"closed", "", nullptr},
};
const wl_interface LayerSurfaceInterface = {"zwlr_layer_surface_v1", 3, 8,
                                            layerSurfaceRequests,    2, layerSurfaceEvents};

// These are indexes into the request tables above; a table and its enum must change together.
enum LayerShellRequest : std::uint32_t { GetLayerSurface = 0, DestroyShell = 1 };
enum LayerSurfaceRequest : std::uint32_t {
  SetAnchor = 1,
  SetExclusiveZone = 2,
  AckConfigure = 6,
  DestroySurface = 7
};
constexpr std::uint32_t BackgroundLayer = 0;
constexpr std::uint32_t EveryEdge = 1 | 2 | 4 | 8;  // top, bottom, left, right
// An exclusive zone of 0 keeps the surface out of the others' zones; -1 lets it over them.
constexpr std::int32_t OutOfTheZones = 0;
constexpr std::int32_t OverTheZones = -1;

struct DisplayDeleter {
  void operator()(wl_display* display) const { wl_display_disconnect(display); }
};

struct Output {
  wl_output* proxy = nullptr;
  std::string name;
};

// What the registry and the outputs tell.
struct Globals {
  wl_compositor* compositor = nullptr;
  wl_proxy* layerShell = nullptr;
  std::uint32_t layerShellVersion = 0;
  // Filled while the registry's events arrive; the proxies in it are freed by Release, not by a
  // destructor.
  std::vector<std::unique_ptr<Output>> outputs;  // the listeners hold their addresses
};

void OnOutputName(void* data, wl_output*, const char* name) {
  // The text belongs to the event and is gone after the call, so it is copied.
  static_cast<Output*>(data)->name = name;
}
void OnOutputGeometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                      std::int32_t, const char*, const char*, std::int32_t) {}
void OnOutputMode(void*, wl_output*, std::uint32_t, std::int32_t, std::int32_t, std::int32_t) {}
void OnOutputDone(void*, wl_output*) {}
void OnOutputScale(void*, wl_output*, std::int32_t) {}
void OnOutputDescription(void*, wl_output*, const char*) {}
// Every slot is filled, even with an empty function, because libwayland aborts when an event
// arrives for a null one.
const wl_output_listener outputListener = {OnOutputGeometry, OnOutputMode, OnOutputDone,
                                           OnOutputScale,    OnOutputName, OnOutputDescription};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
  auto& globals = *static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    globals.compositor =
        static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
  } else if (std::strcmp(interface, LayerShellInterface.name) == 0) {
    // The tables above describe version 3, so no higher one may be bound: an offer of 4 is bound
    // as 3, an offer of 1 as 1.
    globals.layerShellVersion = std::min(version, 3U);
    globals.layerShell = static_cast<wl_proxy*>(
        wl_registry_bind(registry, name, &LayerShellInterface, globals.layerShellVersion));
  } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
    auto& output = *globals.outputs.emplace_back(std::make_unique<Output>());
    // The name event came with version 4. An output bound at a lower version never sends it, and
    // its name stays empty.
    output.proxy = static_cast<wl_output*>(
        wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 4U)));
    wl_output_add_listener(output.proxy, &outputListener, &output);
  }
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener registryListener = {OnGlobal, OnGlobalRemove};

// A layer surface's first configure: the size the compositor gives it.
struct Configured {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool done = false;
};

void OnConfigure(void* data, wl_proxy* surface, std::uint32_t serial, std::uint32_t width,
                 std::uint32_t height) {
  auto& configured = *static_cast<Configured*>(data);
  configured = {width, height, true};
  // The compositor expects each configure to be acknowledged by its serial.
  wl_proxy_marshal_flags(surface, AckConfigure, nullptr, wl_proxy_get_version(surface), 0, serial);
}
void OnClosed(void*, wl_proxy*) {}
// libwayland takes a listener as a plain array of function pointers, so this struct may hold
// nothing but those, in the order of the events.
struct LayerSurfaceListener {
  void (*configure)(void*, wl_proxy*, std::uint32_t, std::uint32_t, std::uint32_t);
  void (*closed)(void*, wl_proxy*);
};
const LayerSurfaceListener layerSurfaceListener = {OnConfigure, OnClosed};

// A layer surface over the whole output, kept out of the other surfaces' zones or not; never
// given a buffer, so never shown.
class Probe {
 public:
  Probe(const Globals& globals, wl_output* output, std::int32_t zone)
      : surface_(wl_compositor_create_surface(globals.compositor)) {
    const QByteArray space = QGuiApplication::desktopFileName().toUtf8();
    // The null after the flags stands in the place of the new object's id, which libwayland fills
    // in; the new proxy is returned. A null output leaves the choice to the compositor.
    layer_ = wl_proxy_marshal_flags(globals.layerShell, GetLayerSurface, &LayerSurfaceInterface,
                                    globals.layerShellVersion, 0, nullptr, surface_, output,
                                    BackgroundLayer, space.constData());
    wl_proxy_add_listener(
        layer_,
        reinterpret_cast<void (**)(void)>(const_cast<LayerSurfaceListener*>(&layerSurfaceListener)),
        &configured_);
    // No size is ever set, so it stays 0 by 0. Anchored to opposite edges, such a surface is given
    // its size by the compositor.
    wl_proxy_marshal_flags(layer_, SetAnchor, nullptr, wl_proxy_get_version(layer_), 0, EveryEdge);
    wl_proxy_marshal_flags(layer_, SetExclusiveZone, nullptr, wl_proxy_get_version(layer_), 0,
                           zone);
    // The first commit must come without a buffer; it is what makes the compositor send the
    // configure with the size.
    wl_surface_commit(surface_);
  }
  ~Probe() {
    // The layer surface is a role of the wl_surface, so it goes first.
    wl_proxy_marshal_flags(layer_, DestroySurface, nullptr, wl_proxy_get_version(layer_),
                           WL_MARSHAL_FLAG_DESTROY);
    wl_surface_destroy(surface_);
  }
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;

  const Configured& Size() const { return configured_; }

 private:
  wl_surface* surface_;
  wl_proxy* layer_ = nullptr;
  Configured configured_;
};

void Release(Globals& globals) {
  for (const auto& output : globals.outputs) {
    wl_output_destroy(output->proxy);
  }
  if (globals.layerShell != nullptr) {
    // Below version 3 the shell has no destroy request, and sending one would be a protocol error;
    // only the client's proxy is freed then.
    if (globals.layerShellVersion >= 3) {
      wl_proxy_marshal_flags(globals.layerShell, DestroyShell, nullptr, globals.layerShellVersion,
                             WL_MARSHAL_FLAG_DESTROY);
    } else {
      wl_proxy_destroy(globals.layerShell);
    }
  }
  if (globals.compositor != nullptr) {
    wl_compositor_destroy(globals.compositor);
  }
}

// The output of the screen's name; none, for the compositor to choose, where the outputs have no
// names (before wl_output's version 4).
wl_output* OutputOf(const Globals& globals, const QScreen& screen) {
  for (const auto& output : globals.outputs) {
    if (QString::fromStdString(output->name) == screen.name()) {
      return output->proxy;
    }
  }
  return nullptr;
}

}  // namespace

bool OnWayland() {
  return QGuiApplication::platformName().startsWith("wayland");
}

std::optional<QRect> WaylandFreeArea(const QScreen& screen) {
  if (!OnWayland()) {
    return std::nullopt;
  }
  // A connection of its own: Qt's is Qt's.
  const std::unique_ptr<wl_display, DisplayDeleter> display(wl_display_connect(nullptr));
  if (display == nullptr) {
    return std::nullopt;
  }
  Globals globals;
  wl_registry* registry = wl_display_get_registry(display.get());
  wl_registry_add_listener(registry, &registryListener, &globals);
  // The globals, then what the outputs tell of themselves.
  std::optional<QRect> area;
  // The outputs are bound during the first round trip, so their names can arrive only in the
  // second. A negative result means that the connection has failed.
  if (wl_display_roundtrip(display.get()) >= 0 && wl_display_roundtrip(display.get()) >= 0 &&
      globals.compositor != nullptr && globals.layerShell != nullptr) {
    wl_output* output = OutputOf(globals, screen);
    // Both surfaces are committed before the one round trip that brings both configures. They die
    // at the end of this block, before Release destroys the globals they were made from.
    const Probe free(globals, output, OutOfTheZones);
    const Probe whole(globals, output, OverTheZones);
    // Without both configures there is nothing to compare, and a zero size of the whole would be a
    // divisor below.
    if (wl_display_roundtrip(display.get()) >= 0 && free.Size().done && whole.Size().done &&
        whole.Size().width > 0 && whole.Size().height > 0) {
      // The surfaces' sizes are the compositor's logical pixels; Qt's may be scaled from them.
      const QRect geometry = screen.geometry();
      // For example, a screen of 1280x720 in Qt's pixels with a whole of 2560x1440 and a free part
      // of 2560x1400 gives a height of 720 * 1400 / 1440 = 700 and the full width of 1280. The
      // products are taken in 64 bits, and the division rounds down.
      area = QRect(geometry.topLeft(),
                   QSize(static_cast<int>(geometry.width() * std::int64_t{free.Size().width} /
                                          whole.Size().width),
                         static_cast<int>(geometry.height() * std::int64_t{free.Size().height} /
                                          whole.Size().height)));
    }
  }
  Release(globals);
  wl_registry_destroy(registry);
  // Sends the destroy requests and waits until the compositor has handled them before the
  // connection closes. The area is settled by now, so a failure here changes nothing.
  wl_display_roundtrip(display.get());
  return area;
}

}  // namespace sotomin::ui::qt
