#pragma once

#include <ostream>

#include "board/cell.h"

namespace sotomin {

// Lets GoogleTest show a cell as (column, row) in failure messages.
inline void PrintTo(Cell cell, std::ostream* out) {
  *out << "(" << cell.column << ", " << cell.row << ")";
}

}  // namespace sotomin
