#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "../../app/resources/icon_data.h"
#include "../../app/resources/resource_ids.h"
#include "ui/win32/icon.h"
#include "ui/win32/text.h"
#include "win32_test_support.h"

namespace sotomin::ui::win32::testing {
namespace {

// The null module is the running executable. The bytes are copied with their length, so zeros
// inside them survive; a resource that is not there gives "", which callers must tell apart from
// content.
std::string ResourceBytes(const wchar_t* type, WORD id) {
  const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), type);
  if (found == nullptr) {
    return {};
  }
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
  return std::string(bytes, SizeofResource(nullptr, found));
}

// The cast to unsigned char matters: tolower is undefined for the negative values that bytes of
// UTF-8 text have where char is signed.
std::string Lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The element's text, between its opening tag (whatever its attributes) and its closing one;
// empty when the manifest has no such element.
std::string ElementText(const std::string& manifest, const std::string& name) {
  const std::size_t open = manifest.find("<" + name + " ");
  const std::size_t start = open == std::string::npos ? open : manifest.find('>', open);
  const std::size_t end = manifest.find("</" + name + ">");
  if (start == std::string::npos || end == std::string::npos || end < start) {
    return {};
  }
  return manifest.substr(start + 1, end - start - 1);
}

TEST(ResourcesTest, ManifestAsksForCommonControlsSix) {
  const std::string manifest = Lowercase(ResourceBytes(RT_MANIFEST, IDR_MANIFEST));

  ASSERT_FALSE(manifest.empty());
  EXPECT_NE(manifest.find("microsoft.windows.common-controls"), std::string::npos);
  EXPECT_NE(manifest.find("version=\"6.0.0.0\""), std::string::npos);
}

// The program draws at every monitor's resolution: per-monitor awareness of the second kind,
// then of the first, and for the systems before Windows 10 the older declaration, which 8.1 reads
// as per-monitor and 7 and 8 as the system's resolution.
TEST(ResourcesTest, ManifestDeclaresPerMonitorDpiAwareness) {
  const std::string manifest = Lowercase(ResourceBytes(RT_MANIFEST, IDR_MANIFEST));

  EXPECT_EQ(ElementText(manifest, "dpiawareness"), "permonitorv2, permonitor");
  EXPECT_EQ(ElementText(manifest, "dpiaware"), "true/pm");
  EXPECT_NE(manifest.find("<dpiawareness xmlns=\"http://schemas.microsoft.com/smi/2016/"
                          "windowssettings\">"),
            std::string::npos);
  EXPECT_NE(
      manifest.find("<dpiaware xmlns=\"http://schemas.microsoft.com/smi/2005/windowssettings\">"),
      std::string::npos);
  // As the system read it: this test carries the program's manifest.
  EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()),
            DPI_AWARENESS_PER_MONITOR_AWARE);
}

// The manifest names the program's own assembly by the project's version, in four parts.
TEST(ResourcesTest, ManifestNamesTheProgramByTheProjectsVersion) {
  const std::string manifest = ResourceBytes(RT_MANIFEST, IDR_MANIFEST);

  EXPECT_NE(manifest.find("name=\"Sotomin\" version=\"" SOTOMIN_PROJECT_VERSION ".0\""),
            std::string::npos)
      << manifest;
}

TEST(ResourcesTest, NoticesHoldTheLicencesOfTheProgramAndItsRuntime) {
  const std::string notices = ResourceBytes(RT_RCDATA, IDR_NOTICES);

  for (const char* part :
       {"MIT License", "Copyright (c) 2026 the Сотомин developers", "mingw-w64 runtime",
        "Zope Public License", "gdtoa", "winpthreads", "(C) 2010 Lockless Inc."}) {
    EXPECT_NE(notices.find(part), std::string::npos) << part;
  }
}

// The program's version information as the shell's file properties read it, from the file.
class ProgramVersionTest : public ::testing::Test {
 protected:
  // Loads the version block that the tests read. A failed assertion here keeps the test's body
  // from running, so Fixed and Text can count on a filled info_.
  void SetUp() override {
    wchar_t self[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    std::wstring path = self;
    // Cuts the test program's own name and keeps the last separator, so the relative path can
    // follow directly: "C:\b\tests.exe" becomes "C:\b\".
    path.erase(path.find_last_of(L"\\/") + 1);
    path += Widen(SOTOMIN_PROGRAM_FROM_TESTS);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u) << Narrow(path) << " carries no version information";
    info_.resize(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info_.data()));
  }

  // The result points into info_ and is valid only as long as that buffer is; null if the block
  // has no fixed part or a short one.
  const VS_FIXEDFILEINFO* Fixed() {
    void* value = nullptr;
    UINT size = 0;
    if (!VerQueryValueW(info_.data(), L"\\", &value, &size) || size < sizeof(VS_FIXEDFILEINFO)) {
      return nullptr;
    }
    return static_cast<const VS_FIXEDFILEINFO*>(value);
  }

  // A text of the information's first (and only) language, in UTF-8; "" where there is none.
  std::string Text(const char* name) {
    // The layout in which the block stores a language: two 16-bit words, the language first. The
    // value may hold several such pairs; only the first is read.
    struct Translation {
      WORD language;
      WORD codePage;
    };
    void* value = nullptr;
    UINT size = 0;
    if (!VerQueryValueW(info_.data(), L"\\VarFileInfo\\Translation", &value, &size) ||
        size < sizeof(Translation)) {
      return {};
    }
    const auto* translation = static_cast<const Translation*>(value);
    wchar_t block[64] = {};
    // The texts lie under a key of eight hex digits, zeros kept: language 0x0409 with code page
    // 0x04B0 gives \StringFileInfo\040904b0\.
    swprintf(block, std::size(block), L"\\StringFileInfo\\%04x%04x\\", translation->language,
             translation->codePage);
    const std::wstring path = block + Widen(name);
    if (!VerQueryValueW(info_.data(), path.c_str(), &value, &size) || size == 0) {
      return {};
    }
    return Narrow(static_cast<const wchar_t*>(value));
  }

 private:
  std::vector<std::uint8_t> info_;
};

// The fixed part packs four 16-bit numbers into two words: version 1.2.3 is 0x00010002 and
// 0x00030000. The first three must spell the project's version and the fourth must be 0; the texts
// carry the three parts only.
TEST_F(ProgramVersionTest, VersionIsTheProjects) {
  const VS_FIXEDFILEINFO* fixed = Fixed();
  ASSERT_NE(fixed, nullptr);
  const std::string numbers = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                              std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                              std::to_string(HIWORD(fixed->dwFileVersionLS));

  EXPECT_EQ(numbers, SOTOMIN_PROJECT_VERSION);
  EXPECT_EQ(LOWORD(fixed->dwFileVersionLS), 0);
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  EXPECT_EQ(Text("FileVersion"), SOTOMIN_PROJECT_VERSION);
  EXPECT_EQ(Text("ProductVersion"), SOTOMIN_PROJECT_VERSION);
}

TEST_F(ProgramVersionTest, NamesTheProgramAndItsLicence) {
  EXPECT_EQ(Text("ProductName"), "Сотомин");
  EXPECT_EQ(Text("OriginalFilename"), "sotomin.exe");
  // Searching backwards from position 0 can match only there, so this tests how the description
  // begins and leaves the rest free.
  EXPECT_EQ(Text("FileDescription").rfind("Сотомин", 0), 0u) << Text("FileDescription");
  EXPECT_EQ(Text("LegalCopyright"), "Copyright (c) 2026 the Сотомин developers. MIT License.");
}

// The loader takes the executable's manifest: its common controls are version 6, from the
// side-by-side store, not the system folder's version 5.
TEST(ResourcesTest, ManifestGivesTheProgramCommonControlsSix) {
  // This finds the library only if it is already loaded and does not load it, so the path is that
  // of the copy the process really uses.
  const HMODULE controls = GetModuleHandleW(L"comctl32.dll");
  ASSERT_NE(controls, nullptr);
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(controls, path, MAX_PATH);

  // The text stops after "6.0", so any build number that follows in the folder's name will match.
  EXPECT_NE(Lowercase(Narrow(path)).find("microsoft.windows.common-controls_6595b64144ccf1df_6.0"),
            std::string::npos)
      << Narrow(path);
}

// Copies the entry out, since nothing aligns it within the bytes. The index is not checked here:
// the caller must first make sure that the group is long enough.
IconResourceEntry IconEntry(const std::string& group, std::size_t index) {
  IconResourceEntry entry{};
  std::memcpy(&entry, group.data() + sizeof(IconDirectory) + index * sizeof(entry), sizeof(entry));
  return entry;
}

std::vector<IconResourceEntry> IconEntries(const std::string& group) {
  IconDirectory directory{};
  if (group.size() < sizeof(directory)) {
    return {};
  }
  std::memcpy(&directory, group.data(), sizeof(directory));
  if (group.size() < sizeof(directory) + directory.count * sizeof(IconResourceEntry)) {
    return {};
  }
  std::vector<IconResourceEntry> entries;
  for (std::size_t i = 0; i < directory.count; ++i) {
    entries.push_back(IconEntry(group, i));
  }
  return entries;
}

std::vector<IconFileEntry> IconFileEntries(std::span<const std::uint8_t> file) {
  IconDirectory directory{};
  std::memcpy(&directory, file.data(), sizeof(directory));
  std::vector<IconFileEntry> entries(directory.count);
  std::memcpy(entries.data(), file.data() + sizeof(directory),
              entries.size() * sizeof(IconFileEntry));
  return entries;
}

// An image of an icon file: its side, as a directory writes it (256 as 0), and its colours.
struct IconImageKind {
  int side;
  int colours;
  int bits;

  friend bool operator==(const IconImageKind&, const IconImageKind&) = default;
};

void PrintTo(const IconImageKind& kind, std::ostream* out) {
  *out << kind.side << " (" << kind.colours << " colours, " << kind.bits << " bits)";
}

template <typename Entry>
std::vector<IconImageKind> KindsOf(const std::vector<Entry>& entries) {
  std::vector<IconImageKind> kinds;
  for (const Entry& entry : entries) {
    EXPECT_EQ(entry.image.width, entry.image.height);
    kinds.push_back({entry.image.width, entry.image.colorCount, entry.image.bitCount});
  }
  return kinds;
}

// The 16-colour pictures up to 48 pixels; larger ones smoothed, as PNG images.
constexpr IconImageKind Paletted(int side) {
  return {side, 16, 4};
}
constexpr IconImageKind Smoothed(int side) {
  return {side % 256, 0, 32};
}

// The sizes Windows asks of the shell's icon at 96, 120, 144 and 192 pixels per inch (small icons
// of 16, 20, 24 and 32, large ones of 32, 40, 48 and 64), and its 256-pixel image.
TEST(ResourcesTest, IconHasThePictureAtTheShellsSizes) {
  const std::string group = ResourceBytes(RT_GROUP_ICON, IDI_SOTOMIN);
  const std::vector<IconResourceEntry> entries = IconEntries(group);

  EXPECT_EQ(KindsOf(entries),
            (std::vector<IconImageKind>{Paletted(16), Paletted(20), Paletted(24), Paletted(32),
                                        Paletted(40), Paletted(48), Smoothed(64), Smoothed(256)}));
  ASSERT_FALSE(entries.empty());
  const std::string large = ResourceBytes(RT_ICON, entries.back().id);
  EXPECT_EQ(large.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

// The windows' own icon file has the title bar's sizes at those resolutions.
TEST(ResourcesTest, WindowsIconHasTheTitleBarsSizes) {
  EXPECT_EQ(KindsOf(IconFileEntries(icon_data::Ico)),
            (std::vector<IconImageKind>{Paletted(16), Paletted(20), Paletted(24), Paletted(32),
                                        Paletted(40), Paletted(48), Smoothed(64)}));
}

// The file's 32 x 32 image is the very picture that the windows show (icon_data.h).
TEST(ResourcesTest, Icon32By32ImageIsTheWindowsPicture) {
  const std::string group = ResourceBytes(RT_GROUP_ICON, IDI_SOTOMIN);
  const std::vector<IconResourceEntry> entries = IconEntries(group);
  const auto shell = std::find_if(entries.begin(), entries.end(),
                                  [](const auto& entry) { return entry.image.width == 32; });
  ASSERT_NE(shell, entries.end());
  const std::string image = ResourceBytes(RT_ICON, shell->id);

  const std::vector<IconFileEntry> files = IconFileEntries(icon_data::Ico);
  const auto windows = std::find_if(files.begin(), files.end(),
                                    [](const auto& entry) { return entry.image.width == 32; });
  ASSERT_NE(windows, files.end());
  ASSERT_LE(windows->offset + windows->image.bytes, sizeof(icon_data::Ico));
  EXPECT_EQ(image, std::string(reinterpret_cast<const char*>(icon_data::Ico) + windows->offset,
                               windows->image.bytes));
}

// The icon drawn on blue: a yellow hexagon with a pointed top in a thick black outline, the
// blue showing around it.
void ExpectYellowHexagonOnTransparency(HICON icon) {
  ASSERT_NE(icon, nullptr);
  const HDC screen = GetDC(nullptr);
  const HDC dc = CreateCompatibleDC(screen);
  // Made for the screen and not for dc: a new memory DC holds a monochrome bitmap, and one made to
  // match it would lose the colours.
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
  const HGDIOBJ previous = SelectObject(dc, bitmap);
  const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  const RECT all{0, 0, 32, 32};
  // Blue is neither the hexagon's colour nor its outline's, so a pixel still blue after drawing is
  // a transparent one.
  FillRect(dc, &all, blue);
  DrawIconEx(dc, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);

  EXPECT_EQ(GetPixel(dc, 16, 16), RGB(255, 255, 0));
  EXPECT_EQ(GetPixel(dc, 16, 8), RGB(255, 255, 0));
  EXPECT_EQ(GetPixel(dc, 16, 1), RGB(0, 0, 0));   // the pointed top
  EXPECT_EQ(GetPixel(dc, 16, 30), RGB(0, 0, 0));  // the pointed bottom
  EXPECT_EQ(GetPixel(dc, 3, 16), RGB(0, 0, 0));   // the left side
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 2, 4), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 31, 31), RGB(0, 0, 255));

  // The bitmap has to leave the DC before it is deleted, as GDI does not delete a bitmap that is
  // still selected.
  SelectObject(dc, previous);
  DeleteObject(blue);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

// The icon is loaded without LR_SHARED, so it belongs to the test, which destroys it.
TEST(ResourcesTest, ExecutablesIconIsAYellowHexagonWithABlackOutline) {
  const auto icon = static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_SOTOMIN), IMAGE_ICON, 32, 32, 0));
  ExpectYellowHexagonOnTransparency(icon);
  DestroyIcon(icon);
}

// GetIconInfo hands out new bitmaps that the caller must delete, so the size is copied from the
// mask first. A handle that is no icon gives 0 x 0.
SIZE IconSize(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) {
    return {};
  }
  BITMAP mask{};
  GetObjectW(info.hbmMask, sizeof(mask), &mask);
  DeleteObject(info.hbmMask);
  if (info.hbmColor != nullptr) {
    DeleteObject(info.hbmColor);
  }
  // A monochrome icon's mask holds the AND and the XOR halves one above the other.
  return {mask.bmWidth, info.hbmColor != nullptr ? mask.bmHeight : mask.bmHeight / 2};
}

// Unlike the plain resource tests, these need the fixture that creates forms.
class FormIconTest : public Win32Test {};

// The title bar's icons are made from the icon file the design carries, not taken from the
// executable: the same picture, in the sizes of a large and a small icon.
TEST_F(FormIconTest, FormShowsTheIconOfItsDesign) {
  auto withIcon = CreateForm(MainFormDesign());
  FormDesign design = MainFormDesign();
  design.icon = {};
  // The second form differs only in having no icon, so its null answers show that the first one's
  // icons come from the design.
  auto withoutIcon = CreateForm(design);

  const auto big =
      reinterpret_cast<HICON>(SendMessageW(WindowOf(*withIcon), WM_GETICON, ICON_BIG, 0));
  const auto small =
      reinterpret_cast<HICON>(SendMessageW(WindowOf(*withIcon), WM_GETICON, ICON_SMALL, 0));
  ASSERT_NE(big, nullptr);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(IconSize(big).cx, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(IconSize(big).cy, GetSystemMetrics(SM_CYICON));
  EXPECT_EQ(IconSize(small).cx, GetSystemMetrics(SM_CXSMICON));
  EXPECT_EQ(IconSize(small).cy, GetSystemMetrics(SM_CYSMICON));
  ExpectYellowHexagonOnTransparency(big);
  EXPECT_EQ(SendMessageW(WindowOf(*withoutIcon), WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_EQ(SendMessageW(WindowOf(*withoutIcon), WM_GETICON, ICON_SMALL, 0), 0);

  // The form owns its icons: once it is destroyed, the handle taken above no longer names one.
  withIcon.reset();
  ICONINFO gone{};
  EXPECT_FALSE(GetIconInfo(big, &gone)) << "the icons go with the form";
}

// An icon file of square images of one colour each, 32 bits a pixel, in the order given.
std::vector<std::uint8_t> IconFile(const std::vector<std::pair<int, COLORREF>>& images) {
  // Directory and entries get their room first, zeroed; the images are then appended behind them,
  // and each entry is filled in when its image's place is known.
  std::vector<std::uint8_t> file(sizeof(IconDirectory) + images.size() * sizeof(IconFileEntry));
  const IconDirectory directory{0, 1, static_cast<WORD>(images.size())};
  std::memcpy(file.data(), &directory, sizeof(directory));
  for (std::size_t i = 0; i < images.size(); ++i) {
    const auto [side, colour] = images[i];
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = side;
    header.biHeight = 2 * side;  // the colours, then the mask
    header.biPlanes = 1;
    header.biBitCount = 32;
    // COLORREF keeps red in its lowest byte, the image blue, so the two change places; the top
    // byte makes the pixel opaque. RGB(255, 0, 0) becomes 0xFFFF0000, stored as 00 00 FF FF.
    const std::uint32_t bgra =
        0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    // The mask has one bit a pixel, its rows padded to four bytes: a side of 16 takes 4 bytes a
    // row, a side of 48 takes 8.
    const std::size_t maskRow = ((side + 31) / 32) * 4;
    // The zeros left at the end are the mask, in which a 0 bit lets the image's pixel show.
    std::vector<std::uint8_t> image(sizeof(header) + side * side * 4 + side * maskRow, 0);
    std::memcpy(image.data(), &header, sizeof(header));
    for (int pixel = 0; pixel < side * side; ++pixel) {
      std::memcpy(image.data() + sizeof(header) + pixel * 4, &bgra, 4);
    }
    // The offset is the file's size before this image is appended, so the entry must be built
    // ahead of the insert.
    const IconFileEntry entry{{static_cast<BYTE>(side), static_cast<BYTE>(side), 0, 0, 1, 32,
                               static_cast<DWORD>(image.size())},
                              static_cast<DWORD>(file.size())};
    std::memcpy(file.data() + sizeof(directory) + i * sizeof(entry), &entry, sizeof(entry));
    file.insert(file.end(), image.begin(), image.end());
  }
  return file;
}

// Drawn at the given side, which should be the icon's own so that nothing is scaled; with images
// of one colour, a single pixel tells which image was taken.
COLORREF IconCentre(HICON icon, int side) {
  const HDC screen = GetDC(nullptr);
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, side, side);
  const HGDIOBJ previous = SelectObject(dc, bitmap);
  DrawIconEx(dc, 0, 0, icon, side, side, 0, nullptr, DI_NORMAL);
  const COLORREF centre = GetPixel(dc, side / 2, side / 2);
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return centre;
}

// Of several images the title bar takes the one of each icon size, wherever it stands in the file.
TEST_F(FormIconTest, EachIconSizeTakesItsOwnImage) {
  const int big = GetSystemMetrics(SM_CXICON);
  const int small = GetSystemMetrics(SM_CXSMICON);
  // At the usual sizes of 32 and 16 the green image fits neither icon: taking simply the first
  // image would show as green.
  const std::vector<std::uint8_t> ico =
      IconFile({{48, RGB(0, 255, 0)}, {big, RGB(0, 0, 255)}, {small, RGB(255, 0, 0)}});
  FormDesign design = MainFormDesign();
  design.icon = {.ico = ico, .png = {}};
  auto form = CreateForm(design);

  const auto bigIcon =
      reinterpret_cast<HICON>(SendMessageW(WindowOf(*form), WM_GETICON, ICON_BIG, 0));
  const auto smallIcon =
      reinterpret_cast<HICON>(SendMessageW(WindowOf(*form), WM_GETICON, ICON_SMALL, 0));
  ASSERT_NE(bigIcon, nullptr);
  ASSERT_NE(smallIcon, nullptr);
  EXPECT_EQ(IconCentre(bigIcon, big), RGB(0, 0, 255));
  EXPECT_EQ(IconCentre(smallIcon, small), RGB(255, 0, 0));
}

TEST_F(FormIconTest, BytesThatAreNoIconFileGiveNoIcon) {
  // An icon file begins with a zero word, but these bytes begin with the PNG signature. The form
  // must still be created, only without an icon.
  const std::uint8_t notAnIcon[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0};
  FormDesign design = MainFormDesign();
  design.icon = {.ico = notAnIcon, .png = {}};
  auto form = CreateForm(design);

  EXPECT_EQ(SendMessageW(WindowOf(*form), WM_GETICON, ICON_BIG, 0), 0);
}

}  // namespace
}  // namespace sotomin::ui::win32::testing
