#pragma once

#include <cstdint>
#include <span>

#include "ui/win32/windows_api.h"

namespace sotomin::ui::win32 {

// The formats of an icon's directory of images: an icon file finds each image by its offset in the
// file, a program's resources by an id.
#pragma pack(push, 2)
struct IconDirectory {
  WORD reserved;
  WORD type;  // 1: icons
  WORD count;
};
struct IconImageInfo {
  BYTE width;
  BYTE height;
  BYTE colorCount;
  BYTE reserved;
  WORD planes;
  WORD bitCount;
  DWORD bytes;
};
struct IconFileEntry {
  IconImageInfo image;
  DWORD offset;
};
struct IconResourceEntry {
  IconImageInfo image;
  WORD id;
};
#pragma pack(pop)

// An icon made for a window, destroyed with this object.
class OwnedIcon {
 public:
  OwnedIcon() = default;
  explicit OwnedIcon(HICON icon) : icon_(icon) {}
  ~OwnedIcon();
  OwnedIcon(OwnedIcon&& other) noexcept;
  OwnedIcon& operator=(OwnedIcon&& other) noexcept;

  HICON get() const { return icon_; }

 private:
  HICON icon_ = nullptr;
};

// The image of a Windows icon file that suits the size best, as an icon of that size; null when
// the bytes hold no icon.
OwnedIcon IconFromIcoFile(std::span<const std::uint8_t> ico, int width, int height);

}  // namespace sotomin::ui::win32
