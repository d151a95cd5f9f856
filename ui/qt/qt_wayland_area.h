#pragma once

#include <QRect>
#include <QScreen>

#include <optional>

namespace sotomin::ui::qt {

// Whether the program runs on Qt's Wayland platform (wayland, or wayland-egl and the like).
bool OnWayland();

// The part of a Wayland output that its panels leave to the windows, in Qt's pixels of the
// screen. Qt 6.4 tells a screen's whole geometry as its available one, and no protocol of
// xdg-shell tells a window its output's free area before version 4's bounds, which neither Qt 6.4
// nor sway 1.7 has. A compositor with wlr-layer-shell (sway and the other wlroots ones, KDE's)
// does tell it to a layer surface: one that asks for the whole output without an exclusive zone
// is given the part that the others' zones leave. Two such surfaces, one above the zones too,
// give that part and the whole; neither is ever shown. Only the size is told, never the place:
// the area has the screen's position, which a Wayland client cannot use anyway, as it places no
// window. Nothing without a Wayland compositor with the layer shell.
std::optional<QRect> WaylandFreeArea(const QScreen& screen);

}  // namespace sotomin::ui::qt
