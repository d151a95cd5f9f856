#pragma once

#include <cstdint>

#include "ui/win32/windows_api.h"

namespace sotomin::ui::win32 {

// How many GDI objects the widget layer has created and deleted, so that a test can show that
// painting gives back everything it takes.
struct GdiObjectCounts {
  std::uint64_t created = 0;
  std::uint64_t deleted = 0;

  std::int64_t Live() const { return static_cast<std::int64_t>(created - deleted); }
};

GdiObjectCounts CountGdiObjects();

// Owns a pen, brush or font and deletes it. Every GDI object of the layer is made through this.
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(HGDIOBJ object);
  ~GdiObject();
  GdiObject(GdiObject&& other) noexcept;
  GdiObject& operator=(GdiObject&& other) noexcept;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  HGDIOBJ get() const { return object_; }

 private:
  void Delete();

  HGDIOBJ object_ = nullptr;
};

// Selects an object into a device context for its lifetime and then selects the old one back,
// so that the object is never deleted while selected.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object);
  ~SelectedObject();
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace sotomin::ui::win32
