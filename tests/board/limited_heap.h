#pragma once

#include <cstddef>
#include <cstdlib>

namespace sotomin::testing {

// A heap for CellStore that grants a set number of requests and refuses the rest. Tests set the
// number before each use.
struct LimitedHeap {
  static void* Reallocate(void* block, std::size_t bytes) {
    if (grantsLeft == 0) {
      return nullptr;
    }
    --grantsLeft;
    return std::realloc(block, bytes);
  }
  static inline int grantsLeft = 0;
};

}  // namespace sotomin::testing
