/*
 * Turns the bytes of an icon file into one icon of a requested size. The file's directory is read,
 * rewritten in the layout of resources so that the system can choose among the images, and the
 * chosen id leads back to the file entry whose offset and length locate the image. Bytes that fail
 * a check on the way give an empty icon.
 */
#include "ui/win32/icon.h"

#include <cstring>
#include <utility>
#include <vector>

namespace sotomin::ui::win32 {
namespace {

// The version of the icon format CreateIconFromResourceEx reads.
constexpr DWORD IconFormatVersion = 0x00030000;

std::vector<IconFileEntry> FileEntries(std::span<const std::uint8_t> ico) {
  IconDirectory directory{};
  if (ico.size() < sizeof(directory)) {
    return {};
  }
  std::memcpy(&directory, ico.data(), sizeof(directory));
  // The entries must fit behind the header before they are copied: with 6 bytes of header and 16
  // an entry, a count of 2 needs at least 38 bytes.
  if (directory.reserved != 0 || directory.type != 1 ||
      ico.size() < sizeof(directory) + std::size_t{directory.count} * sizeof(IconFileEntry)) {
    return {};
  }
  std::vector<IconFileEntry> entries(directory.count);
  std::memcpy(entries.data(), ico.data() + sizeof(directory),
              entries.size() * sizeof(IconFileEntry));
  return entries;
}

// The directory as resources store it, from which the system picks the best image: the image at
// index i with the id i + 1.
std::vector<BYTE> ResourceDirectory(const std::vector<IconFileEntry>& entries) {
  const IconDirectory directory{0, 1, static_cast<WORD>(entries.size())};
  std::vector<BYTE> bytes(sizeof(directory) + entries.size() * sizeof(IconResourceEntry));
  std::memcpy(bytes.data(), &directory, sizeof(directory));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const IconResourceEntry entry{entries[i].image, static_cast<WORD>(i + 1)};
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
    // The old icon moves into a local, which destroys it at the end of this block.
    OwnedIcon gone(std::move(*this));
    icon_ = std::exchange(other.icon_, nullptr);
  }
  return *this;
}

OwnedIcon IconFromIcoFile(std::span<const std::uint8_t> ico, int width, int height) {
  const std::vector<IconFileEntry> entries = FileEntries(ico);
  if (entries.empty()) {
    return {};
  }
  std::vector<BYTE> directory = ResourceDirectory(entries);
  const int id = LookupIconIdFromDirectoryEx(directory.data(), TRUE, width, height, 0);
  // The lookup returns 0 when it fails; a valid id runs from 1 to the number of entries, so id 3
  // is entries[2].
  if (id < 1 || static_cast<std::size_t>(id) > entries.size()) {
    return {};
  }
  const IconFileEntry& chosen = entries[id - 1];
  const DWORD bytes = chosen.image.bytes;
  // Subtracting after the offset is checked cannot wrap, while adding two 32-bit values could. In
  // a 1000-byte file an image at offset 900 may have at most 100 bytes.
  if (chosen.offset > ico.size() || bytes > ico.size() - chosen.offset) {
    return {};
  }
  // Copied because the call below takes a pointer to non-const bytes.
  std::vector<BYTE> image(ico.begin() + chosen.offset, ico.begin() + chosen.offset + bytes);
  return OwnedIcon(CreateIconFromResourceEx(image.data(), bytes, TRUE, IconFormatVersion, width,
                                            height, LR_DEFAULTCOLOR));
}

}  // namespace sotomin::ui::win32
