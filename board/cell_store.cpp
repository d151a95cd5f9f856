#include "board/cell_store.h"

#include <cstdlib>

namespace sotomin {

namespace {

// A standard library function may not have its address taken, so the default goes through this.
void* StandardReallocate(void* block, std::size_t bytes) {
  return std::realloc(block, bytes);
}

}  // namespace

CellStore::CellStore(Reallocate reallocate)
    : reallocate_(reallocate != nullptr ? reallocate : &StandardReallocate) {}

CellStore::~CellStore() {
  Release();
}

bool CellStore::Resize(std::int32_t count) {
  if (count == size_ && bytes_ != nullptr) {
    return true;
  }
  if (count <= 0) {
    // realloc with zero bytes may free the block and still return nullptr: never ask it that.
    Release();
    return true;
  }
  void* block = reallocate_(bytes_, static_cast<std::size_t>(count));
  if (block == nullptr) {
    return false;
  }
  bytes_ = static_cast<CellByte*>(block);
  size_ = count;
  return true;
}

void CellStore::Release() {
  std::free(bytes_);
  bytes_ = nullptr;
  size_ = 0;
}

}  // namespace sotomin
