#pragma once

#include <QFont>

#include "ui/widgets.h"

namespace sotomin::ui::qt {

// The design's family when the system has it, otherwise the system's sans face (fontconfig's
// "Sans Serif", DejaVu Sans on Debian), at the design's pixel height.
QFont DesignFont(const FontDesign& design);

}  // namespace sotomin::ui::qt
