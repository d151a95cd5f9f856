/*
 * Ties GDI handles to scopes: one class deletes the object it holds, the other puts back a device
 * context's earlier selection, and shared counters record creations and successful deletions,
 * which a move leaves alone.
 */
#include "ui/win32/gdi_object.h"

#include <utility>

namespace sotomin::ui::win32 {
namespace {

// All windows live on the one GUI thread, so plain counters do.
GdiObjectCounts counts;

}  // namespace

GdiObjectCounts CountGdiObjects() {
  return counts;
}

GdiObject::GdiObject(HGDIOBJ object) : object_(object) {
  if (object_ != nullptr) {
    ++counts.created;
  }
}

GdiObject::~GdiObject() {
  Delete();
}

GdiObject::GdiObject(GdiObject&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}

GdiObject& GdiObject::operator=(GdiObject&& other) noexcept {
  if (this != &other) {
    Delete();
    object_ = std::exchange(other.object_, nullptr);
  }
  return *this;
}

void GdiObject::Delete() {
  // A refused deletion is not counted, so Live() still shows that object.
  if (object_ != nullptr && DeleteObject(object_)) {
    ++counts.deleted;
  }
  object_ = nullptr;
}

// With a null object nothing is selected and previous_ stays null, so the destructor restores
// nothing.
SelectedObject::SelectedObject(HDC dc, HGDIOBJ object)
    : dc_(dc), previous_(object != nullptr ? SelectObject(dc, object) : nullptr) {}

SelectedObject::~SelectedObject() {
  if (previous_ != nullptr) {
    SelectObject(dc_, previous_);
  }
}

}  // namespace sotomin::ui::win32
