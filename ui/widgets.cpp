/*
 * Converts between a window's outer and client sizes, each conversion undoing the other for the
 * same frame and menu bar, and moves a control while keeping its size.
 */
#include "ui/widgets.h"

namespace sotomin::ui {

// With 4 at each side, an outer width of 200 leaves 192. Nothing is clamped, so an outer size
// smaller than the frame gives a negative result.
Size ClientSizeOf(Size outer, const FrameMetrics& frame, bool hasMenuBar) {
  return {.width = outer.width - frame.left - frame.right,
          .height = outer.height - frame.top - frame.bottom - (hasMenuBar ? frame.menuBar : 0)};
}

Size OuterSizeOf(Size client, const FrameMetrics& frame, bool hasMenuBar) {
  return {.width = client.width + frame.left + frame.right,
          .height = client.height + frame.top + frame.bottom + (hasMenuBar ? frame.menuBar : 0)};
}

void Control::SetPosition(std::int32_t left, std::int32_t top) {
  Rect bounds = Bounds();
  bounds.left = left;
  bounds.top = top;
  SetBounds(bounds);
}

}  // namespace sotomin::ui
