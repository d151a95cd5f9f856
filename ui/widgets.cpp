#include "ui/widgets.h"

namespace sotomin::ui {

void Control::SetPosition(std::int32_t left, std::int32_t top) {
  Rect bounds = Bounds();
  bounds.left = left;
  bounds.top = top;
  SetBounds(bounds);
}

}  // namespace sotomin::ui
