#pragma once

#include "ui/widgets.h"

namespace sotomin {

// The font of both windows and of the cells' texts: 8 points at 96 pixels per inch.
inline const ui::FontDesign DesignFont{.family = "MS Sans Serif", .pixelHeight = 11};

}  // namespace sotomin
