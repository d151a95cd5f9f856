#include "ui/win32/icon.h"

#include <cstring>
#include <utility>
#include <vector>

namespace sotomin::ui::win32 {
namespace {

// An icon file starts with a directory of its images, each found by its offset in the file. The
// system picks the best image from a directory as resources store it, where an image is known by
// an id instead.
#pragma pack(push, 2)
struct IconDirectory {
  WORD reserved;
  WORD type;  // 1: icons
  WORD count;
};
struct FileEntry {
  BYTE width;
  BYTE height;
  BYTE colorCount;
  BYTE reserved;
  WORD planes;
  WORD bitCount;
  DWORD bytes;
  DWORD offset;
};
struct ResourceEntry {
  BYTE width;
  BYTE height;
  BYTE colorCount;
  BYTE reserved;
  WORD planes;
  WORD bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

// The version of the icon format CreateIconFromResourceEx reads.
constexpr DWORD IconFormatVersion = 0x00030000;

std::vector<FileEntry> FileEntries(std::span<const std::uint8_t> ico) {
  IconDirectory directory{};
  if (ico.size() < sizeof(directory)) {
    return {};
  }
  std::memcpy(&directory, ico.data(), sizeof(directory));
  if (directory.reserved != 0 || directory.type != 1 ||
      ico.size() < sizeof(directory) + std::size_t{directory.count} * sizeof(FileEntry)) {
    return {};
  }
  std::vector<FileEntry> entries(directory.count);
  std::memcpy(entries.data(), ico.data() + sizeof(directory), entries.size() * sizeof(FileEntry));
  return entries;
}

// The directory as resources store it, the image at index i with the id i + 1.
std::vector<BYTE> ResourceDirectory(const std::vector<FileEntry>& entries) {
  const IconDirectory directory{0, 1, static_cast<WORD>(entries.size())};
  std::vector<BYTE> bytes(sizeof(directory) + entries.size() * sizeof(ResourceEntry));
  std::memcpy(bytes.data(), &directory, sizeof(directory));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const FileEntry& file = entries[i];
    const ResourceEntry entry{
        file.width,  file.height,   file.colorCount, file.reserved,
        file.planes, file.bitCount, file.bytes,      static_cast<WORD>(i + 1)};
    std::memcpy(bytes.data() + sizeof(directory) + i * sizeof(entry), &entry, sizeof(entry));
  }
  return bytes;
}

}  // namespace

OwnedIcon::~OwnedIcon() {
  if (icon_ != nullptr) {
    DestroyIcon(icon_);
  }
}

OwnedIcon::OwnedIcon(OwnedIcon&& other) noexcept : icon_(std::exchange(other.icon_, nullptr)) {}

OwnedIcon& OwnedIcon::operator=(OwnedIcon&& other) noexcept {
  if (this != &other) {
    OwnedIcon gone(std::move(*this));
    icon_ = std::exchange(other.icon_, nullptr);
  }
  return *this;
}

OwnedIcon IconFromIcoFile(std::span<const std::uint8_t> ico, int width, int height) {
  const std::vector<FileEntry> entries = FileEntries(ico);
  if (entries.empty()) {
    return {};
  }
  std::vector<BYTE> directory = ResourceDirectory(entries);
  const int id = LookupIconIdFromDirectoryEx(directory.data(), TRUE, width, height, 0);
  if (id < 1 || static_cast<std::size_t>(id) > entries.size()) {
    return {};
  }
  const FileEntry& chosen = entries[id - 1];
  if (chosen.offset > ico.size() || chosen.bytes > ico.size() - chosen.offset) {
    return {};
  }
  std::vector<BYTE> image(ico.begin() + chosen.offset, ico.begin() + chosen.offset + chosen.bytes);
  return OwnedIcon(CreateIconFromResourceEx(image.data(), chosen.bytes, TRUE, IconFormatVersion,
                                            width, height, LR_DEFAULTCOLOR));
}

}  // namespace sotomin::ui::win32
