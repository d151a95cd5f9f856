#pragma once

#include <cstddef>
#include <cstdint>

#include "board/cell.h"

namespace sotomin {

// The one heap block that holds a board's cells. It is resized in place for every new game and
// released when its owner goes; a resize the heap refuses leaves the old block untouched.
class CellStore {
 public:
  // realloc-compatible: returns nullptr on failure and then leaves the old block alone.
  using Reallocate = void* (*)(void* block, std::size_t bytes);

  explicit CellStore(Reallocate reallocate = nullptr);
  ~CellStore();
  CellStore(const CellStore&) = delete;
  CellStore& operator=(const CellStore&) = delete;

  // False when the heap cannot supply `count` bytes; the store then keeps its old size and bytes.
  [[nodiscard]] bool Resize(std::int32_t count);
  void Release();

  bool empty() const { return bytes_ == nullptr; }
  std::int32_t size() const { return size_; }
  CellByte* data() { return bytes_; }
  const CellByte* data() const { return bytes_; }
  CellByte& operator[](std::int32_t index) { return bytes_[index]; }
  CellByte operator[](std::int32_t index) const { return bytes_[index]; }

 private:
  Reallocate reallocate_;
  CellByte* bytes_ = nullptr;
  std::int32_t size_ = 0;
};

}  // namespace sotomin
