#pragma once

#include <cstddef>
#include <cstdlib>

namespace sotomin::testing {

// A heap for the cell block that a test can make refuse: every request while `refusing` is set,
// and every one past `grantsLeft` while that is not negative.
struct TestHeap {
  static inline bool refusing = false;
  static inline int grantsLeft = -1;

  static void* Reallocate(void* block, std::size_t bytes) {
    if (refusing || grantsLeft == 0) {
      return nullptr;
    }
    if (grantsLeft > 0) {
      --grantsLeft;
    }
    return std::realloc(block, bytes);
  }

  static void Reset() {
    refusing = false;
    grantsLeft = -1;
  }
};

}  // namespace sotomin::testing
